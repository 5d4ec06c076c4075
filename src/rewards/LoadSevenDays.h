#pragma once
#include <vector>

#include "core/XmlLoader.h"

namespace tumble {

/// One day of the seven-day sign-in table (SevenDaysAward.xml).
struct SevenDaysAwardItem {
    int sevendaysID = 0;
    int itemId1 = 0;  ///< catalogue id of the reward the claim pays
    int itemId2 = 0;  ///< catalogue id of a second reward shown beside it; 0 or less for none
};

/// Reader of SevenDaysAward.xml (packaged root): four weeks of seven days, week 1 first. The
/// table lives for the run. Counts for the loading screen.
class LoadSevenDays : public XmlLoader {
public:
    static std::vector<SevenDaysAwardItem> SevenDaysList;

    void Init() override;
    /// Refills the table in file order. A bad row ends the read; the days before it stay.
    void AnalyzingXML(pugi::xml_document& doc);

    static void ResetStatics();
};

}  // namespace tumble
