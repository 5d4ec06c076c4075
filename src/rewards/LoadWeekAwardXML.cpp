#include "rewards/LoadWeekAwardXML.h"

#include "core/ClassStatics.h"
#include "core/LoadingController.h"
#include "core/XmlRead.h"
#include "rewards/TurnRefrshTimeController.h"

namespace tumble {

std::vector<WeekAwardItem> LoadWeekAwardXML::WeekAwardList;
int LoadWeekAwardXML::everyDayTurnTimes = 0;
int LoadWeekAwardXML::everyTurnCD = 0;
static const ClassStatics::Registrar kStaticsLoadWeekAwardXML{"LoadWeekAwardXML", &LoadWeekAwardXML::ResetStatics};

void LoadWeekAwardXML::Init() {
    LoadStreamAssetsPathFileWithName("TurnWeekAward.xml", [this](pugi::xml_document& doc) { AnalyzingXML(doc); },
                                     false);
}

void LoadWeekAwardXML::AnalyzingXML(pugi::xml_document& doc) {
    using namespace XmlRead;
    // A second read (each return through the boot scene) replaces the prizes: appended copies
    // would put sectors 7 to 12 into the draw of a six-sector wheel.
    WeekAwardList.clear();
    for (pugi::xml_node row : doc.document_element().children()) {
        if (row.type() != pugi::node_element) continue;
        WeekAwardItem item;
        item.id = Int(row, "id");
        item.itemid = Int(row, "ItemId");
        item.Weights = Int(row, "Weights");
        if (item.id == kSettingsRowId) {
            everyDayTurnTimes = Int(row, "everyDayTurnTimes");
            everyTurnCD = Int(row, "everyTurnCD");
            // The day reset grants a new day's spins from this row.
            TurnRefrshTimeController::everyDayTurnTimes = everyDayTurnTimes;
            continue;
        }
        WeekAwardList.push_back(item);
    }
    ++LoadingController::loadingEpr;
}

void LoadWeekAwardXML::ResetStatics() {
    WeekAwardList.clear();
    everyDayTurnTimes = 0;
    everyTurnCD = 0;
}

}  // namespace tumble
