#include "records/ClockGuard.h"

#include <string>

#include "core/ClassStatics.h"
#include "engine/Log.h"
#include "engine/Numbers.h"
#include "engine/Preferences.h"

namespace tumble {
namespace {

constexpr const char* kTag = "ClockGuard";
constexpr const char* kSeenKey = "ClockSeen";
constexpr const char* kBehindKey = "ClockBehindSince";
constexpr const char* kBelievedKey = "ClockBelievedFrom";

struct State {
    bool loaded = false;
    std::optional<int64_t> seen;         ///< the mark, UTC ms
    std::optional<int64_t> behindSince;  ///< the first reading behind the mark, UTC ms
    std::optional<int64_t> storedSeen;
    std::optional<int64_t> storedBehind;
    std::optional<int64_t> runWall;     ///< the first wall reading of this run, UTC ms
    int64_t runStart = 0;               ///< the running clock at that reading, ms
    bool ahead = false;                 ///< the last reading was ahead of the run's pace
};

State state;

std::optional<int64_t> ReadMillis(const char* key) {
    if (!engine::Preferences::HasKey(key)) return std::nullopt;
    const std::string text = engine::Preferences::GetString(key);
    const std::optional<int64_t> millis = engine::Numbers::ParseInt64(text);
    if (!millis || *millis < 0) {
        engine::Log::Warn(kTag, std::string(key) + " \"" + engine::Log::Excerpt(text, 24) +
                                    "\" is no moment; the clock is read as it stands");
        return std::nullopt;
    }
    return millis;
}

void Load() {
    if (state.loaded) return;
    state.loaded = true;
    state.seen = state.storedSeen = ReadMillis(kSeenKey);
    state.behindSince = state.storedBehind = state.seen ? ReadMillis(kBehindKey) : std::nullopt;
}

void Store() {
    if (state.seen != state.storedSeen && state.seen) engine::Preferences::SetString(kSeenKey, std::to_string(*state.seen));
    if (state.behindSince != state.storedBehind) {
        if (state.behindSince)
            engine::Preferences::SetString(kBehindKey, std::to_string(*state.behindSince));
        else
            engine::Preferences::DeleteKey(kBehindKey);
    }
    state.storedSeen = state.seen;
    state.storedBehind = state.behindSince;
}

// Within one run the wall clock cannot honestly move on faster than the run's own time: a
// reading further ahead than the time since the run's first reading (plus a little for the
// clock's own corrections) is a clock set ahead while the game runs, and the run's pace stands in
// for it. So nothing stored while running (the start of an absence, a claim's day, the mark)
// lies ahead of the time that passed, and setting the clock right again finds no absence or day
// used up. A clock set ahead before a start is the mark's business, as before.
int64_t AtRunPace(int64_t wallMillis) {
    const std::optional<int64_t> running = engine::WallClock::RunningMillis();
    if (!running) return wallMillis;
    if (!state.runWall) {
        state.runWall = wallMillis;
        state.runStart = *running;
        return wallMillis;
    }
    const int64_t paced = *state.runWall + (*running - state.runStart);
    if (wallMillis <= paced + ClockGuard::kRunSlackMillis) {
        state.ahead = false;
        return wallMillis;
    }
    if (!state.ahead)
        engine::Log::Warn(kTag, "the clock reads " + std::to_string((wallMillis - paced) / 1000) +
                                    " s ahead of the time this run has taken; the run's own time counts until it "
                                    "comes back");
    state.ahead = true;
    return paced;
}

}  // namespace

static const ClassStatics::Registrar kStaticsClockGuard{"ClockGuard", &ClockGuard::ResetStatics};

engine::WallTime ClockGuard::Now() {
    engine::WallTime now = engine::WallClock::Now();
    now.unixMillis = AtRunPace(now.unixMillis);
    const bool firstReading = !state.loaded;
    Load();
    if (!state.seen || now.unixMillis >= *state.seen) {
        if (state.behindSince)
            engine::Log::Info(kTag, "the clock has caught up with the latest moment seen");
        state.seen = now.unixMillis;
        state.behindSince.reset();
        if (firstReading || state.behindSince != state.storedBehind) Store();
        return now;
    }
    if (!state.behindSince) {
        engine::Log::Warn(kTag, "the clock reads " + std::to_string((*state.seen - now.unixMillis) / 1000) +
                                    " s before the latest moment seen; no time passes until it catches up or "
                                    "keeps reading so for a day");
        state.behindSince = now.unixMillis;
        Store();
    } else if (now.unixMillis - *state.behindSince >= kBelieveAfterMillis) {
        engine::Log::Warn(kTag, "the clock has read behind the latest moment seen for a day; it is believed, and "
                                "moments stored after it count as used");
        engine::Preferences::SetString(kBelievedKey, std::to_string(*state.behindSince));
        state.seen = now.unixMillis;
        state.behindSince.reset();
        Store();
        return now;
    }
    return engine::WallTime{*state.seen, now.utcOffsetSeconds};
}

void ClockGuard::Keep() {
    Now();
    Store();
}

int64_t ClockGuard::Seen(int64_t storedMillis) {
    const int64_t now = Now().unixMillis;
    if (storedMillis <= now) return storedMillis;
    const std::optional<int64_t> from = ReadMillis(kBelievedKey);
    return from && *from <= now ? *from : now;
}

int64_t ClockGuard::SeenLocalDay(int64_t localDay) {
    constexpr int64_t kMillisPerDay = 86'400'000;
    const engine::WallTime now = Now();
    const int64_t offset = int64_t{now.utcOffsetSeconds} * 1000;
    const int64_t first = localDay * kMillisPerDay - offset;
    if (first <= now.unixMillis) return localDay;
    const int64_t local = Seen(first) + offset;
    return local / kMillisPerDay - (local % kMillisPerDay < 0 ? 1 : 0);
}

std::optional<int64_t> ClockGuard::LatestMillis() {
    Load();
    return state.seen;
}

void ClockGuard::ResetStatics() { state = State{}; }

}  // namespace tumble
