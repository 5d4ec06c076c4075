#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "LocalZone.h"
#include "TestWorld.h"
#include "core/ClassStatics.h"
#include "engine/Preferences.h"
#include "engine/WallClock.h"
#include "records/ClockGuard.h"

namespace {

using tumble::ClockGuard;

constexpr int64_t kHour = 3'600'000;
constexpr int64_t kDay = 24 * kHour;
constexpr int64_t kT0 = 1'800'000'000'000LL;

class ClockGuardTest : public testutil::TestWorld {};

// Readings of the device clock, each at a new start (the guard read back from the preferences),
// and the moment the guard gives for each.
TEST_F(ClockGuardTest, TheGuardedMomentNeverGoesBackUntilTheClockHasReadBehindForADay) {
    const struct {
        const char* what;
        int64_t clock;
        int64_t guarded;
    } readings[] = {
        {"first reading", 0, 0},
        {"forward", 5 * kHour, 5 * kHour},
        {"two days back", 5 * kHour - 2 * kDay, 5 * kHour},
        {"still back, half a day on", 17 * kHour - 2 * kDay, 5 * kHour},
        {"right again", 6 * kHour, 6 * kHour},
        {"a year ahead", 365 * kDay, 365 * kDay},
        {"back to real time", 7 * kHour, 365 * kDay},
        {"behind a minute short of a day", 7 * kHour + kDay - 60'000, 365 * kDay},
        {"behind for a day to the millisecond: believed", 7 * kHour + kDay, 7 * kHour + kDay},
        {"a day behind and more: believed", 8 * kHour + kDay, 8 * kHour + kDay},
        {"forward from there", 9 * kHour + kDay, 9 * kHour + kDay},
    };
    for (const auto& r : readings) {
        SCOPED_TRACE(r.what);
        tumble::ClassStatics::ResetAll();
        engine::Preferences::Unload();
        engine::WallClock::SetSource([&r] { return engine::WallTime{kT0 + r.clock, 3600}; });
        const engine::WallTime guarded = ClockGuard::Now();
        EXPECT_EQ(guarded.unixMillis - kT0, r.guarded);
        EXPECT_EQ(guarded.utcOffsetSeconds, 3600);
    }
    // A moment stored on the year-ahead clock counts from the first reading behind it.
    EXPECT_EQ(ClockGuard::Seen(kT0 + 365 * kDay) - kT0, 7 * kHour);
    EXPECT_EQ(ClockGuard::Seen(kT0 + 2 * kHour) - kT0, 2 * kHour);
    engine::WallClock::SetSource({});
}

// A stored local day counts from its local midnight, with the offset the device has now, east and
// west of UTC and on either side of a daylight saving change: today and yesterday are what they
// are, a day still to come counts as the day the clock was believed from.
TEST_F(ClockGuardTest, AStoredLocalDayStartsAtItsLocalMidnightInEveryZone) {
    using testutil::LocalZone;
    const struct {
        const char* zone;
        int year, month, day, hour, minute;
    } readings[] = {
        {"CST-8", 2024, 6, 12, 0, 30},  {"CST-8", 2024, 6, 12, 12, 0},  {"CST-8", 2024, 6, 12, 23, 30},
        {"XYZ-13", 2024, 6, 12, 10, 0}, {"EST5EDT,M3.2.0,M11.1.0", 2024, 6, 12, 0, 30},
        {"EST5EDT,M3.2.0,M11.1.0", 2024, 6, 12, 23, 30},
        {"HST10", 2024, 6, 12, 21, 0},
        // Either side of the changes of 2024-03-31 and 2024-10-27.
        {"CET-1CEST,M3.5.0,M10.5.0/3", 2024, 3, 31, 1, 30}, {"CET-1CEST,M3.5.0,M10.5.0/3", 2024, 3, 31, 23, 30},
        {"CET-1CEST,M3.5.0,M10.5.0/3", 2024, 10, 27, 0, 30}, {"CET-1CEST,M3.5.0,M10.5.0/3", 2024, 10, 27, 23, 30},
    };
    for (const auto& r : readings) {
        SCOPED_TRACE(std::string(r.zone) + " " + std::to_string(r.month) + "-" + std::to_string(r.day) + " " +
                     std::to_string(r.hour) + ":" + std::to_string(r.minute));
        LocalZone zone(r.zone);
        zone.now = LocalZone::Instant(r.year, r.month, r.day, r.hour, r.minute);
        const int64_t today = LocalZone::DayNumber(r.year, r.month, r.day);
        // The clock was believed three local days ago, at noon.
        const int64_t believed = zone.now - 3 * kDay - (r.hour - 12) * kHour;
        tumble::ClassStatics::ResetAll();
        engine::Preferences::DeleteAll();
        engine::Preferences::SetString("ClockBelievedFrom", std::to_string(believed));
        EXPECT_EQ(ClockGuard::SeenLocalDay(today), today);
        EXPECT_EQ(ClockGuard::SeenLocalDay(today - 1), today - 1);
        EXPECT_EQ(ClockGuard::SeenLocalDay(today + 1), today - 3);
        EXPECT_EQ(ClockGuard::SeenLocalDay(today + 400), today - 3);
    }
}

// A mark the guard cannot read is damage: the clock is read as it stands, with a line.
TEST_F(ClockGuardTest, AnUnreadableMarkReadsTheClock) {
    for (const char* bad : {"soon", "-5", ""}) {
        SCOPED_TRACE(bad);
        tumble::ClassStatics::ResetAll();
        engine::Preferences::SetString("ClockSeen", bad);
        engine::WallClock::SetSource([] { return engine::WallTime{kT0, 0}; });
        EXPECT_EQ(ClockGuard::Now().unixMillis, kT0);
    }
    engine::WallClock::SetSource({});
}

}  // namespace
