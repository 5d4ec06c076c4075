#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/WallClock.h"

namespace tumble {

/// The lobby's app clocks: play time (online gold), the "onlinetime" statistic, the time away
/// since the last pause or quit (offline gold and strength), the time since the last wheel claim
/// and the one-second strength tick.
///
/// Owned by its object in the lobby; others reach it through _Instance(). The class-wide clocks
/// live for the run and only advance while a clock object exists.
class TimerController : public engine::Component {
public:
    enum class TimeType { Hour = 0, Minute = 1, Second = 2 };

    static engine::Handle<TimerController> Instance;
    /// Game seconds since the start or the last ResetPlayGameTime.
    static float PlayGameTime;
    /// Seconds towards the next strength point; kept across lobby visits.
    static int StrengthTime;
    static std::chrono::duration<double> NowTime;

    /// The live clock object, looked up again when the stored one is gone; nullptr when none.
    static TimerController* _Instance();

    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    /// The app's last absence: from "LastTime" (the last pause or quit; an absent, unreadable or
    /// impossibly early value counts as no absence) to the moment the app came back (its resume,
    /// or the first ask of a run), cut toward zero: hours, seconds, or minutes for every other
    /// type. Time spent playing after the return is no time away. Never negative: a clock set
    /// back before the stored moment reads 0.
    int GetOfflineTimeToInt(TimeType type) const;
    double GetOfflineTimeToDouble(TimeType type) const;
    /// Whole seconds of the app's last absence that strength has not been given yet, and marks
    /// them given. The absence runs from the last pause or quit ("LastTime") to the moment the
    /// app came back: its resume, or, when no resume followed in this run, the first time this
    /// is asked after it. Later asks without a new pause in between get 0, so a second lobby
    /// start of the same run does not pay the span again; the end of the last paid span is kept
    /// in "StrengthAwayUntil", so a run that ended without a pause or quit cannot pay it twice
    /// either. Measured between UTC instants (a time-zone change while away changes nothing)
    /// and never negative.
    static int TakeStrengthAwaySeconds();
    /// Stores the guarded now as the moment the app was last known running ("LastRunningTime"),
    /// after SettleLastRun; with `back` (the run's first mark, or the first after a resume) also
    /// as the moment it came back ("LastRunningSince"), in the same write. Called by the running
    /// mark while the app runs (RunningMark).
    static void MarkRunning(bool back);
    /// Once a run, before "LastTime" is read or written. When the last run was known running
    /// after its last pause or quit ("LastRunningTime" later than "LastTime", or "LastTime"
    /// empty or unreadable), it ended without its quit (killed, its power cut): the span it was
    /// played, from "LastRunningSince" to "LastRunningTime", is cut out of the time away. The
    /// start of the absence ("LastTime") and the end of the strength paid ("StrengthAwayUntil")
    /// each move on by that span, a moment inside it to its end: an absence the run came back
    /// from and did not claim is still owed, the time since it was last seen running is away,
    /// and its own minutes are neither (logged). Later calls of the run do nothing.
    static void SettleLastRun();
    /// What SettleLastRun makes of a stored absence start `from` (UTC ticks): the killed run was
    /// played from `since` to `seen`.
    static int64_t CutPlayedSpan(int64_t from, int64_t since, int64_t seen);
    /// What the clock object does at a pause (`paused` true: the absence starts now; false: the
    /// app is back now) and at a quit, for a scene without a clock object.
    static void AppPaused(bool paused);
    static void AppQuits();
    /// The same since the last wheel claim ("GetTurnAwardTimer").
    int GetTurnTimeToInt(TimeType type) const;
    void ResetOfflineTime();
    int GetPlayGameTimeToInt() const;
    void ResetPlayGameTime(int seconds);

    /// Starts the strength tick under the routine name "StrengthTimes" (real time).
    void StartStengthTimeIEnumerator();
    void StopStrengthAdd();

    /// A moment as the stored 64-bit date text: 100-ns ticks of the UTC instant since 0001-01-01
    /// with bit 63 set to mark a local time, written as a signed decimal (so negative).
    static std::string DateToText(const engine::WallTime& t);
    /// The UTC instant in ticks of a stored date text; nullopt when it does not read.
    static std::optional<int64_t> DateTextToUtcTicks(std::string_view text, const engine::WallTime& now);
    /// The stored date text of a UTC instant in ticks.
    static std::string UtcTicksToText(int64_t ticks);

    static void ResetStatics();

private:
    engine::Routine StrengthTimes();
    static double ElapsedSince(std::string_view preferenceKey, TimeType type);
    /// A stored moment in UTC ticks; nullopt when absent, unreadable or before 2000 (logged).
    static std::optional<int64_t> ReadMoment(std::string_view preferenceKey, const engine::WallTime& now);
    /// Stores `now` as the start of an absence ("LastTime"), unless the stored one is later.
    static void MarkAwayFrom(const engine::WallTime& now);
    /// Where the absence that began at `awayFrom` ended (see GetOfflineTimeToInt).
    static int64_t AbsenceEnd(int64_t awayFrom, int64_t nowTicks);
    static double OfflineSeconds();

    /// True once SettleLastRun has run in this run.
    static bool settled_;
    /// UTC ticks of the moment the app last came back from an absence in this run; empty until
    /// the first resume or the first away-time ask.
    static std::optional<int64_t> backAt_;

    bool inStrengthStep_ = false;
    bool stopStrengthAfterStep_ = false;
};

}  // namespace tumble
