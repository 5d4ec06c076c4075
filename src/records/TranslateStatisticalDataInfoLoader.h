#pragma once
#include <map>
#include <string>

#include <pugixml.hpp>

#include "core/XmlLoader.h"
#include "engine/Handle.h"

namespace tumble {

/// Reads the statistics panel's labels (TranslateStatisticalDataInfo.xml, packaged root).
/// Does not count towards the loading screen.
class TranslateStatisticalDataInfoLoader : public XmlLoader {
public:
    /// The reader created last.
    static engine::Handle<TranslateStatisticalDataInfoLoader> Instance;

    std::map<std::string, std::string> cacheMap;  ///< field name -> label

    TranslateStatisticalDataInfoLoader();
    void Init() override;
    /// Fills cacheMap in document order; a key met twice stops the parse there.
    void AnalyzingXML(pugi::xml_document& doc);
    /// The label, or "" when the table has none.
    std::string GetTranslateString(const std::string& key) const;
};

}  // namespace tumble
