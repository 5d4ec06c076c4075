#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "rewards/LoadSevenDays.h"

namespace tumble {

/// The seven-day sign-in's calendar: which of the four weeks of the sign-in table is in force
/// (from the days since the first start; the third week repeats from the fifth on), today's
/// place in it, and the claim log of the week's seven days ("SevenDaysLog").
///
/// The log is kept together with the number of the week it belongs to ("SevenDaysWeek"), so a
/// week the player first visits on any of its days starts from an empty log, and a clock set
/// back to an earlier week never empties the log of a later one.
///
/// Owned by its object in the lobby; the sign-in panel reads `Instance`. Its start-up is a lobby
/// start step (after the day reset), run by the scene through RunStart.
class SevenDaysTimerLog : public engine::Component {
public:
    static constexpr int kDaysPerWeek = 7;
    static constexpr const char* kEmptyLog = "0;0;0;0;0;0;0";

    static engine::Handle<SevenDaysTimerLog> Instance;

    std::string SevenDays;  ///< the log as last read
    std::vector<SevenDaysAwardItem> nowSevenDaysList;  ///< this week's seven rows
    int NowToDaysOfWeek = 0;                            ///< today, 0 to 6
    bool IsShowSevenDaysPanel = true;                   ///< today's mark is still "0"

    void Awake() override;
    /// Works out the week and the day and starts a new week's log where one begins.
    void RunStart();
    /// Stores the empty log when `_days` is a multiple of seven.
    void SetSevenDaysLog(int _days);

    /// Days since 0001-01-01 of the local calendar date of the wall clock now.
    static int TodayNumber();
    /// A day number as the stored date text, "YYYY-MM-DD".
    static std::string DateText(int dayNumber);
    /// The day number of a stored date text; nullopt when it does not read as a date.
    static std::optional<int> ParseDate(std::string_view text);
    /// The seven marks of a log text; nullopt unless it is seven "0" or "1" marks joined by ";".
    static std::optional<std::vector<std::string>> SplitLog(std::string_view log);
    static std::string JoinLog(const std::vector<std::string>& marks);

    static void ResetStatics();
};

}  // namespace tumble
