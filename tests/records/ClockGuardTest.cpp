#include <cstdint>

#include <gtest/gtest.h>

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
