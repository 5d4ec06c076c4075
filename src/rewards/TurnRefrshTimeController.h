#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace tumble {

/// The lobby's calendar-day renewal: on the first lobby start of a new local calendar day, however
/// many days were skipped, the daily allowances come back (the share reward, the sign-in claim,
/// the wheel spins, the strength purchases). A date that moves backwards renews nothing until the
/// stored date is passed again.
///
/// Owned by its object in the menu scene. Its check is the lobby's first start-up step
/// (RunDayReset, through LobbyStartOrder), not its own Start.
class TurnRefrshTimeController : public engine::Component {
public:
    using Date = std::chrono::sys_days;

    static engine::Handle<TurnRefrshTimeController> Instance;
    /// Wheel spins a new day grants. Filled from the wheel table (TurnWeekAward.xml's
    /// everyDayTurnTimes) when it is read; until then the table's packaged value.
    static int everyDayTurnTimes;

    void Awake() override;

    /// The renewal check of a lobby start. Saved spins outside 0 to a day's spins (a damaged or
    /// hand-edited file) are first brought into that range, with a log line.
    void RunDayReset();
    void KeepSpinsInRange();
    /// Writes the day's allowances: "TodayShare", "TodayIsSign", "BuyStrengthTimes" to 0 and
    /// "TurnWeekAwardTimes" to the spins of a day.
    void addDay();

    /// Today's local calendar date, from the wall clock.
    static Date GetNowTime();
    /// Whole days of d1 - d2.
    static int GetLeadTime(Date d1, Date d2);
    /// "yyyy-mm-dd", the form stored in "CountDownTime", and back (nullopt when it does not
    /// read as a real date).
    static std::string DateToText(Date d);
    static std::optional<Date> TextToDate(std::string_view text);

    static void ResetStatics();
};

}  // namespace tumble
