/*
 * Rebuilds the clip name list from its table, then calls AudioController::LoadAudios and raises
 * the loading count.
 */
#include "core/LoadAudioXML.h"

#include "core/AudioController.h"
#include "core/ClassStatics.h"
#include "core/LoadingController.h"
#include "core/XmlRead.h"

namespace tumble {

std::vector<std::string> LoadAudioXML::GameAudioList;
static const ClassStatics::Registrar kStaticsLoadAudioXML{"LoadAudioXML", &LoadAudioXML::ResetStatics};

void LoadAudioXML::Init() {
    LoadStreamAssetsPathFileWithName("GameAudioXml.xml", [this](pugi::xml_document& d) { AnalyzingXML(d); }, false);
}

void LoadAudioXML::AnalyzingXML(pugi::xml_document& xDoc) {
    GameAudioList.clear();
    for (pugi::xml_node row : xDoc.document_element().children()) {
        if (row.type() != pugi::node_element) continue;
        GameAudioList.push_back(XmlRead::Text(row, "audioPath"));
    }
    // Comes after the loop so the list is whole when the audio side is called, and before the
    // count that reports this table as parsed.
    AudioController::LoadAudios();
    ++LoadingController::loadingEpr;
}

void LoadAudioXML::ResetStatics() { GameAudioList.clear(); }

}  // namespace tumble
