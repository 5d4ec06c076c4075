#pragma once
#include <string>
#include <vector>

#include "core/XmlLoader.h"

namespace tumble {

/// Reader of GameAudioXml.xml (packaged root): one clip name per element, the element's position
/// being the clip index every sound request uses.
class LoadAudioXML : public XmlLoader {
public:
    /// `audioPath` of every element, in file order.
    static std::vector<std::string> GameAudioList;

    void Init() override;
    void AnalyzingXML(pugi::xml_document& xDoc);

    static void ResetStatics();
};

}  // namespace tumble
