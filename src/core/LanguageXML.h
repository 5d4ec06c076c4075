#pragma once
#include <map>
#include <string>

#include "core/XmlLoader.h"

namespace tumble {

/// Reader of the localisation tables: the source copy of LanguageXML.xml (packaged root), its
/// language copy (language folder) and ImagesXML.xml (packaged root). The three maps outlive the
/// scene and are emptied by every Init.
///
/// The three reads finish in any order; the localisation pass (langTool) waits until all three of
/// this Init have been parsed, so it never runs on a half-filled table.
class LanguageXML : public XmlLoader {
public:
    /// Text of each id in the selected language.
    static std::map<int, std::string> langs;
    /// Id of each source (Simplified Chinese) text; the first id listed for a text wins.
    static std::map<std::string, int> defaultLangs;
    /// Relative sprite path of each image id, keyed by the id's decimal text.
    static std::map<std::string, std::string> allImages;

    void Init() override;
    void AnalyzingXML(pugi::xml_document& xDoc);
    void AnalyzingXML2(pugi::xml_document& xDoc);
    void Analyzing3XML(pugi::xml_document& xDoc);
    /// Puts a fresh LanguageTool on "Main Camera", which localises everything when it starts.
    void langTool();

    static void ResetStatics();

private:
    enum Table : unsigned { kSource = 1, kLanguage = 2, kImages = 4, kAll = 7 };
    void TableIn(Table table);
    unsigned tablesIn_ = 0;
};

}  // namespace tumble
