#pragma once
#include <cstdint>
#include <functional>
#include <optional>

namespace engine {

/// Wall-clock time as the game's day-change and away-time logic sees it: a UTC instant plus the
/// local time-zone offset. Injectable so tests can move the calendar.
struct WallTime {
    int64_t unixMillis = 0;         ///< UTC instant, milliseconds since 1970-01-01T00:00:00Z
    int32_t utcOffsetSeconds = 0;   ///< local time = UTC + this
};

class WallClock {
public:
    using Source = std::function<WallTime()>;
    static WallTime Now();
    /// The UTC instant with the offset the device's time zone (TZ) gives at that instant, as the
    /// system clock reads it.
    static WallTime At(int64_t unixMillis);
    /// Replaces the system clock; an empty source restores it. Either way the running clock
    /// goes back to its default (below).
    static void SetSource(Source source);

    /// Milliseconds on a clock that only runs forward, at real pace and through a suspend
    /// (CLOCK_BOOTTIME), with an arbitrary zero: what tells, within one run, how much time the
    /// wall clock may have moved on. nullopt while a replaced wall clock runs without a running
    /// clock of its own, so a test that moves the calendar by hand is not taken for a clock jump.
    using RunningSource = std::function<int64_t()>;
    static std::optional<int64_t> RunningMillis();
    /// Gives the current wall clock its running clock (tests); an empty one is the default.
    static void SetRunningSource(RunningSource source);

    /// 100-ns ticks since 0001-01-01T00:00:00 of the given clock time (UTC or local).
    static int64_t TicksUtc(const WallTime& t);
    static int64_t TicksLocal(const WallTime& t);
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    /// Ticks between 0001-01-01 and 1970-01-01.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
};

}  // namespace engine
