/*
 * Tells the time from a replaceable function where one is set, otherwise from the system. Setting
 * a wall source also clears the running one, so a caller that replaces both must set the wall
 * source first.
 */
#include "engine/WallClock.h"

#include <chrono>
#include <ctime>
#include <time.h>

namespace engine {
namespace {

WallClock::Source& CurrentSource() {
    static WallClock::Source source;
    return source;
}

WallClock::RunningSource& CurrentRunning() {
    static WallClock::RunningSource source;
    return source;
}

}  // namespace

// For -1 the quotient is 0 and the remainder -1, so the second looked up is -1, not 0. If the zone
// look-up fails, the offset stays 0 and local time equals UTC.
WallTime WallClock::At(int64_t unixMillis) {
    WallTime t;
    t.unixMillis = unixMillis;
    // Floor division: a moment before 1970 takes the offset of its own second.
    const auto seconds = static_cast<std::time_t>(unixMillis / 1000 - (unixMillis % 1000 < 0 ? 1 : 0));
    std::tm local{};
    if (::localtime_r(&seconds, &local)) t.utcOffsetSeconds = static_cast<int32_t>(local.tm_gmtoff);
    return t;
}

WallTime WallClock::Now() {
    const Source& source = CurrentSource();
    if (source) return source();
    using namespace std::chrono;
    return At(floor<milliseconds>(system_clock::now().time_since_epoch()).count());
}

void WallClock::SetSource(Source source) {
    CurrentSource() = std::move(source);
    CurrentRunning() = nullptr;
}

std::optional<int64_t> WallClock::RunningMillis() {
    if (const RunningSource& running = CurrentRunning()) return running();
    if (CurrentSource()) return std::nullopt;
    timespec ts{};
    if (::clock_gettime(CLOCK_BOOTTIME, &ts) != 0) return std::nullopt;
    return int64_t{ts.tv_sec} * 1000 + ts.tv_nsec / 1'000'000;
}

void WallClock::SetRunningSource(RunningSource source) { CurrentRunning() = std::move(source); }

int64_t WallClock::TicksUtc(const WallTime& t) { return kUnixEpochTicks + t.unixMillis * 10'000; }

int64_t WallClock::TicksLocal(const WallTime& t) {
    // An offset of 3600 seconds adds 36'000'000'000 ticks; a zone west of UTC has a negative
    // offset and subtracts.
    return TicksUtc(t) + static_cast<int64_t>(t.utcOffsetSeconds) * kTicksPerSecond;
}

}  // namespace engine
