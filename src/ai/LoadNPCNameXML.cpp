#include "ai/LoadNPCNameXML.h"

#include <vector>

#include "ai/NPCTableLoader.h"
#include "core/ClassStatics.h"
#include "core/XmlRead.h"

namespace tumble {

engine::Handle<LoadNPCNameXML> LoadNPCNameXML::Instance;
std::map<int, std::string> LoadNPCNameXML::NPCNames;
static const ClassStatics::Registrar kStaticsLoadNPCNameXML{"LoadNPCNameXML", &LoadNPCNameXML::ResetStatics};

namespace {
constexpr int kNameRowDepth = 2;
constexpr int kBotNamesId = 1;
}  // namespace

LoadNPCNameXML::LoadNPCNameXML() { Instance = this; }

void LoadNPCNameXML::Init() {
    NPCNames.clear();
    // The names are shown on the score board, the kill feed and the result screen, so each
    // language has its own copy, read from the language folder like the other shown tables.
    LoadStreamAssetsPathFileWithName(
        "NPCName.xml", [this](pugi::xml_document& doc) { AnalyzingXML(doc); }, true, kNameRowDepth);
}

void LoadNPCNameXML::AnalyzingXML(pugi::xml_document& xDoc) {
    using namespace XmlRead;
    for (pugi::xml_node row : xDoc.document_element().children()) {
        if (row.type() != pugi::node_element) continue;
        const int id = Int(row, "id");
        const std::string names = Text(row, "names");
        if (id != kBotNamesId) continue;
        const std::vector<std::string> pieces = NPCListRead::Split(names, ';');
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (!NPCNames.emplace(static_cast<int>(i), pieces[i]).second)
                throw XmlParseError("name position " + std::to_string(i) + " given twice in " + Where(row));
        }
    }
}

void LoadNPCNameXML::ResetStatics() {
    Instance.Reset();
    NPCNames.clear();
}

}  // namespace tumble
