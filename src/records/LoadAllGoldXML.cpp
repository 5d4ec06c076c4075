/*
 * Reads GoldAward.xml into one static record that other code uses directly. A load first puts the
 * defaults back and then overwrites fields element by element, choosing the group of fields by the
 * element's id.
 */
#include "records/LoadAllGoldXML.h"

#include "core/ClassStatics.h"
#include "core/LoadingController.h"
#include "core/XmlRead.h"

namespace tumble {

AwardGoldData LoadAllGoldXML::GoldData;
bool LoadAllGoldXML::loaded = false;
static const ClassStatics::Registrar kStaticsLoadAllGoldXML{"LoadAllGoldXML", &LoadAllGoldXML::ResetStatics};

void LoadAllGoldXML::Init() {
    LoadStreamAssetsPathFileWithName("GoldAward.xml", [](pugi::xml_document& doc) { AnalyzingXML(doc); }, false);
}

void LoadAllGoldXML::AnalyzingXML(pugi::xml_document& xDoc) {
    using namespace XmlRead;
    GoldData = AwardGoldData{};
    // Set before the elements are read, so a table that breaks off halfway still counts as read.
    loaded = true;
    // Fields are stored as they are read: a bad element keeps what came before it.
    for (pugi::xml_node row : xDoc.document_element().children()) {
        if (row.type() != pugi::node_element) continue;
        const int id = Int(row, "id");
        if (id == 1) {
            GoldData.awadGold = Int(row, "awadGold");
            GoldData.awardTime = Int(row, "awardTime");
            GoldData.maxOfflineTime = Int(row, "maxOfflineTime");
            GoldData.minawardtime = Int(row, "minawardtime");
            GoldData.doubleAward = Float(row, "doubleAward");
            GoldData.maxOnLineTime = Int(row, "maxOnLineTime");
        } else if (id == 2) {
            // With only this element in the file, the lobby fields stay at their defaults of 0.
            GoldData.minGold = Int(row, "minGold");
            GoldData.maxGold = Int(row, "maxGold");
        }
    }
    // An element that throws above leaves the method before this step.
    ++LoadingController::loadingEpr;
}

void LoadAllGoldXML::ResetStatics() {
    GoldData = AwardGoldData{};
    loaded = false;
}

}  // namespace tumble
