#include "rewards/LoadSevenDays.h"

#include "core/ClassStatics.h"
#include "core/LoadingController.h"
#include "core/XmlRead.h"

namespace tumble {

std::vector<SevenDaysAwardItem> LoadSevenDays::SevenDaysList;
static const ClassStatics::Registrar kStaticsLoadSevenDays{"LoadSevenDays", &LoadSevenDays::ResetStatics};

void LoadSevenDays::Init() {
    LoadStreamAssetsPathFileWithName("SevenDaysAward.xml", [this](pugi::xml_document& doc) { AnalyzingXML(doc); },
                                     false);
}

void LoadSevenDays::AnalyzingXML(pugi::xml_document& doc) {
    using namespace XmlRead;
    // The boot scene reads the tables again at every return through it: a second read replaces
    // the days instead of adding a second copy of them behind the first.
    SevenDaysList.clear();
    for (pugi::xml_node row : doc.document_element().children()) {
        if (row.type() != pugi::node_element) continue;
        SevenDaysAwardItem day;
        day.sevendaysID = Int(row, "DaysId");
        day.itemId1 = Int(row, "ItemId1");
        day.itemId2 = Int(row, "ItemId2");
        SevenDaysList.push_back(day);
    }
    ++LoadingController::loadingEpr;
}

void LoadSevenDays::ResetStatics() { SevenDaysList.clear(); }

}  // namespace tumble
