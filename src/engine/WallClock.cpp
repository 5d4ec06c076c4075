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

WallTime SystemNow() {
    using namespace std::chrono;
    const auto sinceEpoch = system_clock::now().time_since_epoch();
    WallTime t;
    t.unixMillis = floor<milliseconds>(sinceEpoch).count();
    const auto seconds = static_cast<std::time_t>(floor<std::chrono::seconds>(sinceEpoch).count());
    std::tm local{};
    if (::localtime_r(&seconds, &local)) t.utcOffsetSeconds = static_cast<int32_t>(local.tm_gmtoff);
    return t;
}

}  // namespace

WallTime WallClock::Now() {
    const Source& source = CurrentSource();
    return source ? source() : SystemNow();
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
    return TicksUtc(t) + static_cast<int64_t>(t.utcOffsetSeconds) * kTicksPerSecond;
}

}  // namespace engine
