/*
 * Compares today's local date with the date in "CountDownTime" and renews the daily allowances
 * when a new day has come. RunDayReset drives it: it first brings the saved spins into range, then
 * sorts the stored date into missing, unreadable, far ahead, not yet passed or passed, and calls
 * addDay where a renewal is due. Dates travel as whole days and are stored as text, so DateToText
 * and TextToDate must stay each other's inverse. everyDayTurnTimes should be filled before the
 * check runs, since it is both the grant and the upper limit.
 */
#include "rewards/TurnRefrshTimeController.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>

#include "core/ClassStatics.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "records/ClockGuard.h"
#include "engine/WallClock.h"

namespace tumble {

engine::Handle<TurnRefrshTimeController> TurnRefrshTimeController::Instance;
namespace {
constexpr int kPackagedDayTurnTimes = 3;
constexpr int64_t kMillisPerDay = 86'400'000;
}  // namespace
int TurnRefrshTimeController::everyDayTurnTimes = kPackagedDayTurnTimes;
static const ClassStatics::Registrar kStaticsTurnRefrshTimeController{"TurnRefrshTimeController",
                                                                        &TurnRefrshTimeController::ResetStatics};

void TurnRefrshTimeController::Awake() { Instance = this; }

TurnRefrshTimeController::Date TurnRefrshTimeController::GetNowTime() {
    const engine::WallTime now = ClockGuard::Now();
    // Adding the zone's offset before dividing makes the day change at local midnight, not at
    // midnight UTC.
    const int64_t localMillis = now.unixMillis + int64_t{now.utcOffsetSeconds} * 1000;
    // Floor division: a local time before 1970 still lands on its own day.
    int64_t days = localMillis / kMillisPerDay;
    // Integer division rounds towards zero: -1 ms would give day 0, and this step makes it day -1,
    // the last day of 1969.
    if (localMillis % kMillisPerDay < 0) --days;
    return Date{std::chrono::days{days}};
}

int TurnRefrshTimeController::GetLeadTime(Date d1, Date d2) { return static_cast<int>((d1 - d2).count()); }

std::string TurnRefrshTimeController::DateToText(Date d) {
    const std::chrono::year_month_day ymd{d};
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return buffer;
}

std::optional<TurnRefrshTimeController::Date> TurnRefrshTimeController::TextToDate(std::string_view text) {
    int parts[3] = {0, 0, 0};
    const char* p = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            // The separator is checked just before the second and third number, so a leading dash
            // is not taken for one and a missing one is refused.
            if (p == end || *p != '-') return std::nullopt;
            ++p;
        }
        const auto [next, ec] = std::from_chars(p, end, parts[i]);
        if (ec != std::errc{} || next == p) return std::nullopt;
        p = next;
    }
    // Text left over after the day fails too. Month and day are tested before the casts to
    // unsigned, which would turn a negative number into a large one.
    if (p != end || parts[1] < 1 || parts[2] < 1) return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year{parts[0]}, std::chrono::month{static_cast<unsigned>(parts[1])},
                                          std::chrono::day{static_cast<unsigned>(parts[2])}};
    // Refuses dates the calendar lacks, such as 2023-02-30, before the conversion to a day count.
    if (!ymd.ok()) return std::nullopt;
    return Date{ymd};
}

void TurnRefrshTimeController::addDay() {
    engine::Preferences::SetInt("TodayShare", 0);
    engine::Preferences::SetInt("TodayIsSign", 0);
    engine::Preferences::SetInt("TurnWeekAwardTimes", everyDayTurnTimes);
    engine::Preferences::SetInt("BuyStrengthTimes", 0);
}

void TurnRefrshTimeController::KeepSpinsInRange() {
    const int spins = engine::Preferences::GetInt("TurnWeekAwardTimes");
    // std::clamp needs an upper bound not below the lower one, so a negative daily number counts
    // as 0. With 3 spins a day, a saved 7 becomes 3 and a saved -2 becomes 0.
    const int kept = std::clamp(spins, 0, std::max(everyDayTurnTimes, 0));
    if (kept == spins) return;
    engine::Log::Warn("DayReset", "saved wheel spins " + std::to_string(spins) + " are outside 0 to " +
                                      std::to_string(everyDayTurnTimes) + "; now " + std::to_string(kept));
    engine::Preferences::SetInt("TurnWeekAwardTimes", kept);
}

void TurnRefrshTimeController::RunDayReset() {
    KeepSpinsInRange();
    const Date now = GetNowTime();
    const std::string stored = engine::Preferences::GetString("CountDownTime");
    // A first start has no earlier day to compare with: it stores today and grants the spins, and
    // leaves the other three allowances as they are.
    if (stored.empty()) {
        engine::Log::Info("DayReset", "timeStr");
        engine::Preferences::SetString("CountDownTime", DateToText(now));
        engine::Preferences::SetInt("TurnWeekAwardTimes", everyDayTurnTimes);
        engine::Log::Info("DayReset", "timeStr " + std::to_string(everyDayTurnTimes));
        return;
    }
    const std::optional<Date> last = TextToDate(stored);
    if (!last) {
        // Only this component writes the date; a damaged one renews today once rather than
        // never renewing again.
        engine::Log::Warn("DayReset", "CountDownTime does not read as a date: renewing today");
    } else if (GetLeadTime(*last, now) > 1) {
        // One start with the clock far ahead must not hold off every renewal until that day
        // comes: the stored day counts as the day the clock was first read behind it (today
        // when the clock guard has not believed the clock yet), and a later day renews.
        const Date seen{std::chrono::days{ClockGuard::SeenLocalDay(last->time_since_epoch().count())}};
        // Say today is the 10th and the stored date the 20th. If the guard gives the 8th, the lead
        // is 2 and the day renews; if it gives the 10th, the lead is 0 and nothing is granted.
        const bool renew = GetLeadTime(now, seen) > 0;
        engine::Log::Warn("DayReset", "CountDownTime " + stored + " is more than a day after today " + DateToText(now) +
                                          "; taken as " + DateToText(seen) + (renew ? ", renewing" : ", nothing renewed"));
        if (!renew) {
            // Writing today in place of the far date lets tomorrow's start renew in the ordinary
            // way.
            engine::Preferences::SetString("CountDownTime", DateToText(now));
            return;
        }
    } else if (GetLeadTime(now, *last) <= 0) {
        return;
    }
    addDay();
    // Today is stored, not the old date plus one, so several skipped days bring a single renewal
    // and a second start today brings none.
    engine::Preferences::SetString("CountDownTime", DateToText(now));
}

void TurnRefrshTimeController::ResetStatics() {
    Instance.Reset();
    everyDayTurnTimes = kPackagedDayTurnTimes;
}

}  // namespace tumble
