#include <cstdio>
#include <string>

#include "LocalZone.h"
#include "TestWorld.h"
#include "core/ClassStatics.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/WallClock.h"
#include "rewards/TurnRefrshTimeController.h"

using namespace tumble;

namespace {

class RewardsDayReset : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        reset = engine::Object::Create("DayReset")->AddComponent<TurnRefrshTimeController>();
    }
    /// A local clock reading on day `day` of March 2024 (UTC+8 unless told).
    void SetLocal(int day, int hour, int minute, int offsetHours = 8) {
        constexpr int64_t kMarchFirstMillis = 1709251200000LL;  // 2024-03-01T00:00:00Z
        const int64_t local = kMarchFirstMillis + ((day - 1) * 86400LL + hour * 3600LL + minute * 60LL) * 1000;
        now_ = engine::WallTime{local - offsetHours * 3600LL * 1000, static_cast<int32_t>(offsetHours * 3600)};
        engine::WallClock::SetSource([this] { return now_; });
    }
    /// Today's allowances as used up.
    static void UseAllowances() {
        engine::Preferences::SetInt("TodayShare", 1);
        engine::Preferences::SetInt("TodayIsSign", 1);
        engine::Preferences::SetInt("TurnWeekAwardTimes", 0);
        engine::Preferences::SetInt("BuyStrengthTimes", 10);
    }
    static bool Renewed() {
        return engine::Preferences::GetInt("TodayShare") == 0 && engine::Preferences::GetInt("TodayIsSign") == 0 &&
               engine::Preferences::GetInt("TurnWeekAwardTimes") == TurnRefrshTimeController::everyDayTurnTimes &&
               engine::Preferences::GetInt("BuyStrengthTimes") == 0;
    }

    engine::WallTime now_;
    TurnRefrshTimeController* reset = nullptr;
};

TEST_F(RewardsDayReset, FirstStartGrantsOnlyTheDaysSpins) {
    TurnRefrshTimeController::everyDayTurnTimes = 4;
    SetLocal(5, 10, 0);
    engine::LogCapture log;
    reset->RunDayReset();
    EXPECT_EQ(engine::Preferences::GetString("CountDownTime"), "2024-03-05");
    EXPECT_EQ(engine::Preferences::GetInt("TurnWeekAwardTimes"), 4);
    for (const char* key : {"TodayShare", "TodayIsSign", "BuyStrengthTimes"})
        EXPECT_FALSE(engine::Preferences::HasKey(key)) << key;
    EXPECT_EQ(log.Count("timeStr"), 2);
}

// Saved spins outside 0 to a day's spins are brought into range on the same day, with a line.
TEST_F(RewardsDayReset, SavedSpinsOutOfRangeAreBroughtIntoRange) {
    TurnRefrshTimeController::everyDayTurnTimes = 3;
    SetLocal(5, 10, 0);
    reset->RunDayReset();
    const struct {
        int saved;
        int kept;
    } cases[] = {{-1, 0}, {2147483647, 3}, {2, 2}};
    for (const auto& c : cases) {
        engine::Preferences::SetInt("TurnWeekAwardTimes", c.saved);
        engine::LogCapture log;
        reset->RunDayReset();
        EXPECT_EQ(engine::Preferences::GetInt("TurnWeekAwardTimes"), c.kept) << c.saved;
        EXPECT_EQ(log.Contains("outside 0 to 3"), c.saved != c.kept) << c.saved;
    }
}

// One lobby start after another along the calendar: each new local day renews once, however
// many days were skipped; a clock set back renews nothing, and set right again finds the day used.
// A clock that keeps reading behind for a day is believed: the stored day, more than a day ahead
// of it, is taken as today, renewing nothing, so renewals resume with the next day it reads.
TEST_F(RewardsDayReset, RenewsOnTheFirstStartOfEachNewLocalDay) {
    SetLocal(5, 10, 0);
    reset->RunDayReset();
    struct Step {
        int day, hour, minute, offsetHours;
        bool renews;
        const char* stored;
    };
    const Step steps[] = {
        {5, 23, 59, 8, false, "2024-03-05"},  // same day
        {6, 0, 1, 8, true, "2024-03-06"},     // just past midnight
        {6, 18, 0, 8, false, "2024-03-06"},
        {9, 12, 0, 8, true, "2024-03-09"},    // three days skipped: one renewal
        {9, 12, 5, 8, false, "2024-03-09"},
        {8, 9, 0, 8, false, "2024-03-09"},    // the clock went back a day
        {9, 23, 0, 8, false, "2024-03-09"},   // the stored day again
        {10, 7, 30, 8, true, "2024-03-10"},   // local date counts: it is still the 9th in UTC
        {10, 22, 0, -5, false, "2024-03-10"}, // flown west: the 10th locally all the same
        {12, 1, 0, 8, true, "2024-03-12"},
        {3, 1, 0, 8, false, "2024-03-12"},    // set back nine days: no time passes
        {3, 9, 0, 8, false, "2024-03-12"},
        {12, 2, 0, 8, false, "2024-03-12"},   // set right again: the day is used as it was
        {3, 1, 0, 8, false, "2024-03-12"},    // back nine days again
        {4, 9, 0, 8, true, "2024-03-04"},     // a day on, the clock is believed: the 12th counts as the
                                              // 3rd, when it was first read behind, and today renews
        {4, 10, 0, 8, false, "2024-03-04"},
        {5, 9, 0, 8, true, "2024-03-05"},     // the next day renews
    };
    for (const Step& s : steps) {
        SetLocal(s.day, s.hour, s.minute, s.offsetHours);
        UseAllowances();
        reset->RunDayReset();
        EXPECT_EQ(Renewed(), s.renews) << s.day << " " << s.hour << ":" << s.minute;
        EXPECT_EQ(engine::Preferences::GetString("CountDownTime"), s.stored) << s.day;
    }
}

// Through the device's own time zone, east and west of UTC and across the daylight saving
// changes of 2024 (the 10th of March and the 3rd of November in America, the 31st of March and
// the 27th of October in Europe): a minute before local midnight renews nothing, a minute after
// it renews once, and the stored day is the local date.
TEST_F(RewardsDayReset, RenewsAtTheLocalMidnightOfEveryZone) {
    using testutil::LocalZone;
    const struct {
        int month, day;
    } midnights[] = {{3, 10}, {3, 11}, {3, 31}, {4, 1}, {10, 27}, {10, 28}, {11, 3}, {11, 4}};
    for (const char* tz : {"CST-8", "XYZ-13", "EST5EDT,M3.2.0,M11.1.0", "HST10", "CET-1CEST,M3.5.0,M10.5.0/3"}) {
        SCOPED_TRACE(tz);
        LocalZone zone(tz);
        ClassStatics::ResetAll();
        engine::Preferences::DeleteAll();
        for (const auto& m : midnights) {
            char date[16];
            std::snprintf(date, sizeof date, "2024-%02d-%02d", m.month, m.day);
            SCOPED_TRACE(date);
            const int64_t midnight = LocalZone::Instant(2024, m.month, m.day, 0, 0);
            zone.now = midnight - 12 * 3'600'000LL;  // the day before, at noon
            reset->RunDayReset();
            zone.now = midnight - 60'000;
            UseAllowances();
            reset->RunDayReset();
            EXPECT_FALSE(Renewed()) << "a minute before midnight";
            zone.now = midnight + 60'000;
            reset->RunDayReset();
            EXPECT_TRUE(Renewed()) << "a minute after midnight";
            EXPECT_EQ(engine::Preferences::GetString("CountDownTime"), date);
        }
    }
}

TEST_F(RewardsDayReset, DatesReadBackAndADamagedDateRenewsOnce) {
    using Date = TurnRefrshTimeController::Date;
    SetLocal(1, 0, 0);
    const Date today = TurnRefrshTimeController::GetNowTime();
    EXPECT_EQ(TurnRefrshTimeController::DateToText(today), "2024-03-01");
    EXPECT_EQ(TurnRefrshTimeController::TextToDate("2024-02-28").value(), today - std::chrono::days{2});
    EXPECT_EQ(TurnRefrshTimeController::GetLeadTime(today, *TurnRefrshTimeController::TextToDate("2023-03-01")), 366);
    for (const char* bad : {"", "soon", "2024-02-30", "2024-13-01", "2024-03-01x", "2024--03-01"})
        EXPECT_FALSE(TurnRefrshTimeController::TextToDate(bad)) << bad;

    engine::Preferences::SetString("CountDownTime", "not a date");
    UseAllowances();
    engine::LogCapture log;
    reset->RunDayReset();
    EXPECT_TRUE(Renewed());
    EXPECT_TRUE(log.Contains("CountDownTime does not read as a date"));
    EXPECT_EQ(engine::Preferences::GetString("CountDownTime"), "2024-03-01");
    UseAllowances();
    reset->RunDayReset();
    EXPECT_FALSE(Renewed());

    // A start with the clock a year ahead stored its day; back on the real calendar the stored
    // day is taken as today with a line, and the next real day renews.
    engine::Preferences::SetString("CountDownTime", "2025-03-01");
    UseAllowances();
    log.Clear();
    reset->RunDayReset();
    EXPECT_FALSE(Renewed());
    EXPECT_TRUE(log.Contains("more than a day after today"));
    EXPECT_EQ(engine::Preferences::GetString("CountDownTime"), "2024-03-01");
    SetLocal(2, 8, 0);
    reset->RunDayReset();
    EXPECT_TRUE(Renewed());
}

}  // namespace
