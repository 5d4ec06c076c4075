#pragma once
#include <cstdint>
#include <optional>

#include "engine/WallClock.h"

namespace tumble {

/// The one clock every timed reward reads (offline gold, strength for the time away, the
/// sign-in week, the wheel's day and cool-down, the daily missions and their counters).
///
/// It keeps a high-water mark, the latest moment it has seen ("ClockSeen"). While the device
/// clock reads before that mark the guarded moment stays at the mark: setting the clock back
/// never starts a new day, a new week or a new absence, and setting it right again finds the day
/// used as it was. A clock that keeps reading behind the mark for a whole day (by its own count,
/// from the first reading behind, kept in "ClockBehindSince") is taken as the right one: the mark
/// falls back to it, so one start with the clock far ahead holds the rewards off for one day, not
/// until that date comes. Each reward then takes its own stored day lying after the guarded
/// moment as used; a stored moment after it (the start of an absence) is taken as the first
/// reading behind ("ClockBelievedFrom"), so the real time since the clock came back counts.
///
/// Within a run, a reading ahead of the time the run has taken (WallClock::RunningMillis, from
/// the run's first reading) is a clock set ahead while the game runs: the run's time stands in
/// for it, so what is stored while running never lies ahead of the real time either.
///
/// The mark is written when the guard first reads in a run, when a reading falls behind it or
/// comes back, and by Keep, which a claim calls inside its Preferences::Batch so that the mark
/// and the reward are one write. The local offset is always the device's current one: a
/// time-zone change moves the local day and no instant. Main thread only.
class ClockGuard {
public:
    /// How long the clock must read behind the mark before it is believed (ms).
    static constexpr int64_t kBelieveAfterMillis = 86'400'000;
    /// How far a reading may run ahead of the run's own time before it is taken for a clock set
    /// ahead while the game runs (ms): room for the system's own small corrections.
    static constexpr int64_t kRunSlackMillis = 60'000;

    /// The guarded moment: the device clock, or the mark while the clock reads behind it.
    static engine::WallTime Now();
    /// Stores the latest moment seen now (inside the caller's batch, when there is one).
    static void Keep();
    /// What a stored moment (UTC ms) counts as: itself when it is not after the guarded moment,
    /// else the first reading behind the mark before the clock was last believed (never after
    /// the guarded moment), else the guarded moment.
    static int64_t Seen(int64_t storedMillis);
    /// What a stored local day (days since 1970-01-01, local) counts as: the local day of Seen of
    /// its first moment. A day stored on a clock set far ahead counts as the day the clock was
    /// first read behind it, so what was used then is used on that day, and the next day renews.
    static int64_t SeenLocalDay(int64_t localDay);
    /// The latest moment seen (UTC ms), reading the stored mark; nullopt when none is known.
    static std::optional<int64_t> LatestMillis();

    /// Forgets what was read in this run (tests, a restart of the preferences).
    static void ResetStatics();
};

}  // namespace tumble
