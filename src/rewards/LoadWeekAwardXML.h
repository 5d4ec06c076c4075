#pragma once
#include <vector>

#include "core/XmlLoader.h"

namespace tumble {

/// One prize of the prize wheel (TurnWeekAward.xml); the prizes in file order are the wheel's
/// sectors 1 to 6.
struct WeekAwardItem {
    int id = 0;
    int itemid = 0;   ///< catalogue id of the prize
    int Weights = 0;  ///< draw tickets
};

/// Reader of TurnWeekAward.xml (packaged root). The row with id 7 holds the wheel's settings
/// (spins per calendar day, cool-down after a prize); every other row is a prize. Lives for the
/// run; counts for the loading screen.
class LoadWeekAwardXML : public XmlLoader {
public:
    static constexpr int kSettingsRowId = 7;

    static std::vector<WeekAwardItem> WeekAwardList;
    /// Spins granted per calendar day; the day reset writes it into "TurnWeekAwardTimes".
    static int everyDayTurnTimes;
    /// Seconds the lobby's wheel button waits after a prize.
    static int everyTurnCD;

    void Init() override;
    /// Refills the prizes and settings in file order. A bad row ends the read; rows before it stay.
    void AnalyzingXML(pugi::xml_document& doc);

    static void ResetStatics();
};

}  // namespace tumble
