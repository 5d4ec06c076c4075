#pragma once
#include <chrono>
#include <cstdint>
#include <ctime>
#include <optional>

#include "engine/TempDir.h"
#include "engine/WallClock.h"

namespace testutil {

/// The device's time zone set to `zone` (a POSIX TZ text, daylight saving rules included) while
/// the object lives, and the wall clock reading, at `now`, what the system clock reads in that
/// zone; both are restored when it goes.
class LocalZone {
public:
    explicit LocalZone(const char* zone) {
        tz_.emplace("TZ", zone);
        ::tzset();
        engine::WallClock::SetSource([this] { return engine::WallClock::At(now); });
    }
    ~LocalZone() {
        engine::WallClock::SetSource({});
        tz_.reset();
        ::tzset();
    }
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;

    /// The instant (UTC ms) of a local wall time in the zone, daylight saving as the zone decides.
    static int64_t Instant(int year, int month, int day, int hour, int minute) {
        std::tm local{};
        local.tm_year = year - 1900;
        local.tm_mon = month - 1;
        local.tm_mday = day;
        local.tm_hour = hour;
        local.tm_min = minute;
        local.tm_isdst = -1;
        return static_cast<int64_t>(std::mktime(&local)) * 1000;
    }
    /// Days since 1970-01-01 of a calendar date.
    static int64_t DayNumber(int year, int month, int day) {
        using namespace std::chrono;
        return sys_days{std::chrono::year{year} / month / day}.time_since_epoch().count();
    }

    int64_t now = 0;  ///< UTC ms

private:
    std::optional<enginetest::ScopedEnv> tz_;
};

}  // namespace testutil
