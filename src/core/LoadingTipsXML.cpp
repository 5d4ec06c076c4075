/*
 * Sorts the tip rows into three lists by kind, collects the kind weights, and then has the loading
 * panel draw a tip. Init clears the class-wide lists before it requests the file, since the parse
 * only appends.
 */
#include "core/LoadingTipsXML.h"

#include "core/ClassStatics.h"
#include "core/LoadingController.h"
#include "core/Names.h"
#include "core/XmlRead.h"
#include "engine/Object.h"

namespace tumble {

std::vector<std::string> LoadingTipsXML::str1;
std::vector<std::string> LoadingTipsXML::str2;
std::vector<std::string> LoadingTipsXML::str3;
std::vector<int> LoadingTipsXML::LoadingTipsList;
static const ClassStatics::Registrar kStaticsLoadingTipsXML{"LoadingTipsXML", &LoadingTipsXML::ResetStatics};

void LoadingTipsXML::Init() {
    ResetStatics();
    LoadStreamAssetsPathFileWithName(kFile, [this](pugi::xml_document& doc) { AnalyzingXML(doc); }, true);
}

void LoadingTipsXML::AnalyzingXML(pugi::xml_document& xDoc) {
    using namespace XmlRead;
    for (pugi::xml_node row : xDoc.document_element().children()) {
        if (row.type() != pugi::node_element) continue;
        switch (Int(row, "type")) {
            case 1: str1.push_back(Text(row, "desc")); break;
            case 2: str2.push_back(Text(row, "desc")); break;
            case 3: str3.push_back(Text(row, "desc")); break;
            case 4: {
                // Read all three before keeping any, so a bad row adds no stray weight.
                const int w1 = Int(row, "Weights1");
                const int w2 = Int(row, "Weights2");
                const int w3 = Int(row, "Weights3");
                // The position carries the kind: the first weight belongs to kind 1, and so on.
                // With 5, 3 and 2 the panel builds a pick list of ten entries, so kind 1 is drawn
                // half the time.
                LoadingTipsList.insert(LoadingTipsList.end(), {w1, w2, w3});
                break;
            }
            default: break;  // kinds of later versions of the table
        }
    }
    // Waits until after the loop because the draw needs both weights and tips, and the weights row
    // may stand anywhere in the file.
    if (engine::Object* panel = engine::Object::Find(names::kCanvasPanel))
        if (auto* loading = panel->GetComponent<LoadingController>()) loading->getTipsWeights();
}

void LoadingTipsXML::ResetStatics() {
    str1.clear();
    str2.clear();
    str3.clear();
    LoadingTipsList.clear();
}

}  // namespace tumble
