#include "rewards/SevenDaysTimerLog.h"

#include <chrono>
#include <cstdio>

#include "core/ClassStatics.h"
#include "engine/Log.h"
#include "engine/Numbers.h"
#include "engine/Preferences.h"
#include "engine/WallClock.h"
#include "records/ClockGuard.h"

namespace tumble {

engine::Handle<SevenDaysTimerLog> SevenDaysTimerLog::Instance;
static const ClassStatics::Registrar kStaticsSevenDaysTimerLog{"SevenDaysTimerLog", &SevenDaysTimerLog::ResetStatics};

namespace {
constexpr const char* kTag = "SevenDays";
constexpr const char* kFirstDayKey = "FirstLoginDay";
constexpr const char* kLogKey = "SevenDaysLog";
constexpr const char* kWeekKey = "SevenDaysWeek";
/// Day numbers count from 0001-01-01, so every date a device can show is positive.
constexpr int kCivilToUnixDays = 719162;
}  // namespace

void SevenDaysTimerLog::Awake() { Instance = this; }

int SevenDaysTimerLog::TodayNumber() {
    const engine::WallTime now = ClockGuard::Now();
    const int64_t localMillis = now.unixMillis + static_cast<int64_t>(now.utcOffsetSeconds) * 1000;
    using namespace std::chrono;
    const sys_days day = floor<days>(sys_time<milliseconds>(milliseconds(localMillis)));
    return static_cast<int>(day.time_since_epoch().count()) + kCivilToUnixDays;
}

std::string SevenDaysTimerLog::DateText(int dayNumber) {
    using namespace std::chrono;
    const year_month_day ymd{sys_days(days(dayNumber - kCivilToUnixDays))};
    char text[24];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()));
    return text;
}

std::optional<int> SevenDaysTimerLog::ParseDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto y = engine::Numbers::ParseInt(text.substr(0, 4));
    const auto m = engine::Numbers::ParseInt(text.substr(5, 2));
    const auto d = engine::Numbers::ParseInt(text.substr(8, 2));
    if (!y || !m || !d) return std::nullopt;
    using namespace std::chrono;
    const year_month_day ymd{year(*y), month(static_cast<unsigned>(*m)), day(static_cast<unsigned>(*d))};
    if (!ymd.ok()) return std::nullopt;
    return static_cast<int>(sys_days(ymd).time_since_epoch().count()) + kCivilToUnixDays;
}

std::optional<std::vector<std::string>> SevenDaysTimerLog::SplitLog(std::string_view log) {
    std::vector<std::string> marks;
    size_t from = 0;
    for (;;) {
        const size_t cut = log.find(';', from);
        const std::string_view mark = log.substr(from, cut == std::string_view::npos ? std::string_view::npos : cut - from);
        if (mark != "0" && mark != "1") return std::nullopt;
        marks.emplace_back(mark);
        if (cut == std::string_view::npos) break;
        from = cut + 1;
    }
    if (marks.size() != kDaysPerWeek) return std::nullopt;
    return marks;
}

std::string SevenDaysTimerLog::JoinLog(const std::vector<std::string>& marks) {
    std::string log;
    for (size_t i = 0; i < marks.size(); ++i) log += (i ? ";" : "") + marks[i];
    return log;
}

void SevenDaysTimerLog::RunStart() {
    using engine::Preferences;
    const int today = TodayNumber();
    if (Preferences::GetString(kFirstDayKey).empty()) {
        Preferences::SetString(kFirstDayKey, DateText(today));
        Preferences::SetString(kLogKey, kEmptyLog);
        Preferences::SetInt(kWeekKey, 0);
    }
    std::optional<int> first = ParseDate(Preferences::GetString(kFirstDayKey));
    if (!first) {
        // Without a readable first day the weeks cannot be counted; they start again from today.
        engine::Log::Warn(kTag, "first login day \"" + Preferences::GetString(kFirstDayKey) +
                                    "\" is not a date; the sign-in weeks count from today");
        Preferences::SetString(kFirstDayKey, DateText(today));
        first = today;
    }
    if (*first > today + 1) {
        // A first day in the future came from a clock set far ahead once; the weeks would never
        // move on. The first day counts as the day the clock was first read behind it (today
        // when the clock guard has not believed the clock yet): a day claimed on the clock ahead
        // was that day's, and the next one is open.
        const int seen = static_cast<int>(ClockGuard::SeenLocalDay(*first - kCivilToUnixDays) + kCivilToUnixDays);
        engine::Log::Warn(kTag, "first login day " + Preferences::GetString(kFirstDayKey) + " is more than a day after today " +
                                    DateText(today) + "; the sign-in weeks count from " + DateText(seen));
        Preferences::SetString(kFirstDayKey, DateText(seen));
        first = seen;
    }
    int days = today - *first;
    if (days < 0) {
        // A device clock set before the first start: the sign-in stays on the first day.
        engine::Log::Info(kTag, "the date is " + std::to_string(-days) + " days before the first login day; day 0");
        days = 0;
    }

    size_t firstRow = 0;
    if (days <= 27) {
        firstRow = static_cast<size_t>(days / kDaysPerWeek) * kDaysPerWeek;
        NowToDaysOfWeek = days % kDaysPerWeek;
    } else {
        firstRow = 14;
        NowToDaysOfWeek = days % kDaysPerWeek;
    }
    nowSevenDaysList.clear();
    const auto& table = LoadSevenDays::SevenDaysList;
    for (size_t i = firstRow; i < firstRow + kDaysPerWeek && i < table.size(); ++i) nowSevenDaysList.push_back(table[i]);
    engine::Log::Info(kTag, "_days" + std::to_string(days) + "::" + std::to_string(nowSevenDaysList.size()));

    SevenDays = Preferences::GetString(kLogKey);
    if (!SplitLog(SevenDays)) {
        engine::Log::Warn(kTag, "claim log \"" + SevenDays + "\" is not seven marks; this week starts unclaimed");
        SevenDays = kEmptyLog;
        Preferences::SetString(kLogKey, SevenDays);
    }

    const int week = days / kDaysPerWeek;
    const int d = NowToDaysOfWeek;
    bool newWeek = false;
    if (Preferences::HasKey(kWeekKey)) {
        // A stored week after this one was counted on a clock the guard has since stopped
        // believing: that week is over, and this one starts unclaimed.
        const int stored = Preferences::GetInt(kWeekKey);
        newWeek = week != stored;
        if (week < stored)
            engine::Log::Warn(kTag, "sign-in week " + std::to_string(stored) + " is after this week " +
                                        std::to_string(week) + "; this week starts unclaimed");
    } else {
        // A log kept before its week was stored with it: only the first day of a week whose
        // claim is still open can tell a new week.
        newWeek = days > 6 && d == 0 && Preferences::GetInt("TodayIsSign") <= 0;
    }
    if (newWeek) {
        SevenDays = kEmptyLog;
        Preferences::SetString(kLogKey, SevenDays);
    }
    if (newWeek || !Preferences::HasKey(kWeekKey)) Preferences::SetInt(kWeekKey, week);
    engine::Log::Info(kTag, "_days" + std::to_string(d));
    IsShowSevenDaysPanel = (*SplitLog(SevenDays))[static_cast<size_t>(d)] == "0";
}

void SevenDaysTimerLog::SetSevenDaysLog(int _days) {
    if (_days % kDaysPerWeek == 0) engine::Preferences::SetString(kLogKey, kEmptyLog);
}

void SevenDaysTimerLog::ResetStatics() { Instance.Reset(); }

}  // namespace tumble
