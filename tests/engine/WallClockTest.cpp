/*
 * Checks how a Unix time in milliseconds and a UTC offset become ticks, and where the clock gets
 * its time. The source is static state, so the fixture puts the system clock back after each test.
 */
#include "engine/WallClock.h"

#include <gtest/gtest.h>

#include <ctime>

#include "engine/TempDir.h"

using engine::WallClock;
using engine::WallTime;

namespace {

class WallClockTest : public testing::Test {
protected:
    void TearDown() override { WallClock::SetSource({}); }
};

TEST_F(WallClockTest, TicksMatchTheCalendar) {
    EXPECT_EQ(WallClock::TicksUtc(WallTime{0, 0}), WallClock::kUnixEpochTicks);
    // 2024-01-01T00:00:00.250Z
    const WallTime newYear{1'704'067'200'250, 0};
    // One millisecond is 10'000 ticks, so the 250 ms are the 2'500'000 at the end.
    EXPECT_EQ(WallClock::TicksUtc(newYear), 638'396'640'002'500'000);
    // Two hours east of UTC it is already 02:00 local time.
    const WallTime east{1'704'067'200'250, 7200};
    EXPECT_EQ(WallClock::TicksLocal(east), 638'396'640'002'500'000 + 2 * 3600 * WallClock::kTicksPerSecond);
    EXPECT_EQ(WallClock::TicksUtc(east), WallClock::TicksUtc(newYear));
    const WallTime west{1'704'067'200'250, -18000};
    EXPECT_EQ(WallClock::TicksLocal(west), 638'396'640'002'500'000 - 5 * 3600 * WallClock::kTicksPerSecond);
}

TEST_F(WallClockTest, InjectedSourceReplacesTheSystemClock) {
    WallClock::SetSource([] { return WallTime{123'456, -3600}; });
    EXPECT_EQ(WallClock::Now().unixMillis, 123'456);
    EXPECT_EQ(WallClock::Now().utcOffsetSeconds, -3600);

    WallClock::SetSource({});
    EXPECT_GT(WallClock::Now().unixMillis, 1'704'067'200'000);  // after 2024, so the real clock
}

TEST_F(WallClockTest, SystemClockReportsTheLocalOffset) {
    // A POSIX TZ string counts hours west of UTC: "XYZ-3" lies three hours east and gives +10800.
    const struct {
        const char* tz;
        int32_t offset;
    } zones[] = {{"UTC0", 0}, {"XYZ-3", 3 * 3600}, {"ABC5", -5 * 3600}, {"IST-5:30", 5 * 3600 + 1800}};
    for (const auto& zone : zones) {
        // Puts the old TZ back after each pass; the tzset after the loop makes the C library read
        // it again.
        enginetest::ScopedEnv tz("TZ", zone.tz);
        ::tzset();
        EXPECT_EQ(WallClock::Now().utcOffsetSeconds, zone.offset) << zone.tz;
    }
    ::tzset();
}

}  // namespace
