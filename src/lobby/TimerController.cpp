#include "lobby/TimerController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/ClassStatics.h"
#include "engine/Log.h"
#include "engine/Numbers.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "records/ClockGuard.h"
#include "records/LoadPlayerLevelXML.h"
#include "records/StatisticalDataManager.h"
#include "records/Wallet.h"

namespace tumble {

engine::Handle<TimerController> TimerController::Instance;
float TimerController::PlayGameTime = 0.0f;
int TimerController::StrengthTime = 0;
std::chrono::duration<double> TimerController::NowTime{};
std::optional<int64_t> TimerController::backAt_;
bool TimerController::settled_ = false;
static const ClassStatics::Registrar kStaticsTimerController{"TimerController", &TimerController::ResetStatics};

namespace {

constexpr uint64_t kLocalKindBit = uint64_t{1} << 63;
constexpr uint64_t kUtcKindBit = uint64_t{1} << 62;
constexpr uint64_t kTicksMask = kUtcKindBit - 1;
constexpr int kStrengthTicksPerPoint = 300;
constexpr int64_t kTicksPerMilli = engine::WallClock::kTicksPerSecond / 1000;
/// 2000-01-01: no moment the game stored lies before it; "0" and the like are damage.
constexpr int64_t kEarliestTicks = engine::WallClock::kUnixEpochTicks + 946'684'800LL * engine::WallClock::kTicksPerSecond;
constexpr const char* kRunningKey = "LastRunningTime";
constexpr const char* kRunningSinceKey = "LastRunningSince";

/// A stored moment in UTC ticks as the clock guard counts it: one after the guarded moment was
/// stored on a clock the guard has since stopped believing.
int64_t AsSeen(int64_t ticks) {
    const int64_t millis = (ticks - engine::WallClock::kUnixEpochTicks) / kTicksPerMilli;
    const int64_t seen = ClockGuard::Seen(millis);
    return seen == millis ? ticks : engine::WallClock::kUnixEpochTicks + seen * kTicksPerMilli;
}

double InUnits(double seconds, TimerController::TimeType type) {
    switch (type) {
        case TimerController::TimeType::Hour: return seconds / 3600.0;
        case TimerController::TimeType::Second: return seconds;
        default: return seconds / 60.0;
    }
}

int CutToInt(double value) {
    // A corrupt but readable date far in the past or future must not overflow the callers' ints.
    const double cut = std::trunc(value);
    if (cut >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (cut <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(cut);
}

}  // namespace

TimerController* TimerController::_Instance() {
    if (!Instance) Instance = engine::World::FindFirst<TimerController>();
    return Instance.Get();
}

void TimerController::Update() {
    // One clock counts: a second clock object in the scene must not run the play time at twice
    // its pace.
    if (_Instance() != this) return;
    const float step = engine::Time::deltaTime();
    PlayGameTime += step;
    // Online time is added to the record's double directly: a text round trip every frame lost
    // the fraction of each frame and the statistic fell behind the real time played.
    if (StatisticalDataManager* stats = StatisticalDataManager::instance.Get()) stats->AddOnlineTime(step);
}

void TimerController::OnApplicationPause(bool paused) { AppPaused(paused); }

void TimerController::OnApplicationQuit() { AppQuits(); }

void TimerController::AppPaused(bool paused) {
    const engine::WallTime now = ClockGuard::Now();
    if (paused)
        MarkAwayFrom(now);
    else
        backAt_ = engine::WallClock::TicksUtc(now);
}

void TimerController::AppQuits() { MarkAwayFrom(ClockGuard::Now()); }

void TimerController::MarkRunning(bool back) {
    // The first mark of a run and the settling of the run before it are one write.
    engine::Preferences::Batch batch;
    SettleLastRun();
    const std::string now = DateToText(ClockGuard::Now());
    if (back) engine::Preferences::SetString(kRunningSinceKey, now);
    engine::Preferences::SetString(kRunningKey, now);
}

int64_t TimerController::CutPlayedSpan(int64_t from, int64_t since, int64_t seen) {
    return std::min(from, since) + (seen - since);
}

void TimerController::SettleLastRun() {
    if (settled_) return;
    settled_ = true;
    const std::string seenText = engine::Preferences::GetString(kRunningKey);
    if (seenText.empty()) return;  // a first run, or a save from before the mark
    // Every moment here is stored with its kind: the device clock only matters for a bare one.
    const engine::WallTime now = engine::WallClock::Now();
    const auto stored = [&now](const char* key) -> std::optional<int64_t> {
        const std::optional<int64_t> ticks = DateTextToUtcTicks(engine::Preferences::GetString(key), now);
        return ticks && *ticks >= kEarliestTicks ? ticks : std::nullopt;
    };
    const std::optional<int64_t> seen = stored(kRunningKey);
    if (!seen) {
        engine::Log::Warn("TimerController", std::string(kRunningKey) + " \"" + engine::Log::Excerpt(seenText, 24) +
                                                 "\" is no moment the game stored; the time away counts from the last pause or quit");
        return;
    }
    const std::optional<int64_t> left = stored("LastTime");
    if (left && *left >= *seen) return;  // it ended with its pause or quit
    // Without a readable return the whole run up to its last mark counts as played.
    std::optional<int64_t> since = stored(kRunningSinceKey);
    if (!since || *since > *seen) since = left ? std::min(*left, *seen) : *seen;
    if (left && *since == *seen) return;  // nothing played, or the span cut already
    engine::Log::Info("TimerController", "the last run ended without its quit; the " +
                                             std::to_string((*seen - *since) / engine::WallClock::kTicksPerSecond) +
                                             " s it was played are no time away");
    // The span is taken with the moments it moves: a start killed before it marks finds nothing
    // left to cut.
    engine::Preferences::Batch batch;
    engine::Preferences::SetString("LastTime", UtcTicksToText(left ? CutPlayedSpan(*left, *since, *seen) : *seen));
    if (const std::optional<int64_t> paid = stored("StrengthAwayUntil"))
        engine::Preferences::SetString("StrengthAwayUntil", UtcTicksToText(CutPlayedSpan(*paid, *since, *seen)));
    engine::Preferences::SetString(kRunningSinceKey, seenText);
}

void TimerController::MarkAwayFrom(const engine::WallTime& now) {
    SettleLastRun();
    // The guarded moment never reads before the latest one seen, so a clock set back before a
    // quit cannot move the start of the absence back; a stored moment after it is one the guard
    // has stopped believing, and is replaced. The mark goes with it in one write.
    engine::Preferences::Batch batch;
    engine::Preferences::SetString("LastTime", DateToText(now));
    ClockGuard::Keep();
}

std::optional<int64_t> TimerController::ReadMoment(std::string_view preferenceKey, const engine::WallTime& now) {
    const std::string text = engine::Preferences::GetString(preferenceKey);
    const std::optional<int64_t> ticks = DateTextToUtcTicks(text, now);
    if (!ticks) return std::nullopt;
    if (*ticks < kEarliestTicks) {
        engine::Log::Warn("TimerController", std::string(preferenceKey) + " \"" + engine::Log::Excerpt(text, 24) +
                                                 "\" is no moment the game stored; no time away counts from it");
        return std::nullopt;
    }
    return AsSeen(*ticks);
}

std::string TimerController::DateToText(const engine::WallTime& t) { return UtcTicksToText(engine::WallClock::TicksUtc(t)); }

std::string TimerController::UtcTicksToText(int64_t ticks) {
    const uint64_t bits = (static_cast<uint64_t>(ticks) & kTicksMask) | kLocalKindBit;
    return std::to_string(static_cast<int64_t>(bits));
}

std::optional<int64_t> TimerController::DateTextToUtcTicks(std::string_view text, const engine::WallTime& now) {
    std::optional<int64_t> value = engine::Numbers::ParseInt64(text);
    if (!value) return std::nullopt;
    const uint64_t bits = static_cast<uint64_t>(*value);
    const int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
    if (bits & (kLocalKindBit | kUtcKindBit)) return ticks;
    // A date without a kind is a reading of the local clock.
    return ticks - int64_t{now.utcOffsetSeconds} * engine::WallClock::kTicksPerSecond;
}

double TimerController::ElapsedSince(std::string_view preferenceKey, TimeType type) {
    const engine::WallTime now = ClockGuard::Now();
    const std::optional<int64_t> then = ReadMoment(preferenceKey, now);
    if (!then) return 0.0;
    const double seconds = static_cast<double>(engine::WallClock::TicksUtc(now) - *then) /
                           static_cast<double>(engine::WallClock::kTicksPerSecond);
    return InUnits(seconds, type);
}

int64_t TimerController::AbsenceEnd(int64_t awayFrom, int64_t nowTicks) {
    // With no resume seen since the pause (the first lobby of a run, or a pause without its
    // resume) the absence ends now, and now counts as the return for every later ask: time spent
    // playing afterwards is no time away.
    if (!backAt_ || *backAt_ < awayFrom) backAt_ = nowTicks;
    return *backAt_;
}

double TimerController::OfflineSeconds() {
    SettleLastRun();
    const engine::WallTime now = ClockGuard::Now();
    const int64_t nowTicks = engine::WallClock::TicksUtc(now);
    const std::optional<int64_t> from = ReadMoment("LastTime", now);
    if (!from) return 0.0;
    const int64_t end = AbsenceEnd(*from, nowTicks);
    return std::max(0.0, static_cast<double>(end - *from) / static_cast<double>(engine::WallClock::kTicksPerSecond));
}

// Time away cannot be negative: a clock set back before the last pause means no time away.
int TimerController::GetOfflineTimeToInt(TimeType type) const { return CutToInt(InUnits(OfflineSeconds(), type)); }

double TimerController::GetOfflineTimeToDouble(TimeType type) const { return InUnits(OfflineSeconds(), type); }

int TimerController::TakeStrengthAwaySeconds() {
    SettleLastRun();
    const engine::WallTime now = ClockGuard::Now();
    const int64_t nowTicks = engine::WallClock::TicksUtc(now);
    const std::optional<int64_t> left = ReadMoment("LastTime", now);
    if (!left) {
        if (!backAt_) backAt_ = nowTicks;
        return 0;
    }
    // The absence ends where the app came back after it.
    const int64_t end = AbsenceEnd(*left, nowTicks);
    int64_t from = *left;
    if (const std::optional<int64_t> paid =
            DateTextToUtcTicks(engine::Preferences::GetString("StrengthAwayUntil"), now))
        from = std::max(from, AsSeen(*paid));
    // Stored even when the clock went back, so a clock set far ahead once does not hold off
    // every later absence.
    engine::Preferences::SetString("StrengthAwayUntil", UtcTicksToText(end));
    if (end <= from) return 0;
    return CutToInt(static_cast<double>((end - from) / engine::WallClock::kTicksPerSecond));
}

int TimerController::GetTurnTimeToInt(TimeType type) const {
    engine::Log::Debug("TimerController", "B!");
    return CutToInt(ElapsedSince("GetTurnAwardTimer", type));
}

void TimerController::ResetOfflineTime() {
    // Clearing the start of the absence clears no record of the latest moment seen: the mark is
    // kept in the same write, so a clock set back after the claim cannot open a new absence.
    SettleLastRun();
    engine::Preferences::Batch batch;
    engine::Preferences::SetString("LastTime", "");
    ClockGuard::Keep();
}

int TimerController::GetPlayGameTimeToInt() const { return static_cast<int>(PlayGameTime); }

void TimerController::ResetPlayGameTime(int seconds) { PlayGameTime = static_cast<float>(seconds); }

void TimerController::StartStengthTimeIEnumerator() {
    stopStrengthAfterStep_ = false;
    StartCoroutine(StrengthTimes(), "StrengthTimes");
}

void TimerController::StopStrengthAdd() {
    // The strength panel stops us from inside our own tick when strength reaches the maximum;
    // the routine then ends itself instead of being torn down while it runs.
    if (inStrengthStep_)
        stopStrengthAfterStep_ = true;
    else
        StopCoroutine("StrengthTimes");
}

engine::Routine TimerController::StrengthTimes() {
    for (;;) {
        inStrengthStep_ = true;
        ++StrengthTime;
        if (StrengthTime >= kStrengthTicksPerPoint) {
            // One point towards the medal level's maximum; the strength meter follows the wallet.
            if (Wallet::Regenerate(1, LoadPlayerLevelXML::PlayerMaxStrength())) StopStrengthAdd();
            StrengthTime = 0;
        }
        inStrengthStep_ = false;
        if (stopStrengthAfterStep_) {
            stopStrengthAfterStep_ = false;
            co_return;
        }
        co_await engine::WaitForSecondsRealtime(1.0f);
    }
}

void TimerController::ResetStatics() {
    Instance.Reset();
    PlayGameTime = 0.0f;
    StrengthTime = 0;
    NowTime = {};
    backAt_.reset();
    settled_ = false;
}

}  // namespace tumble
