#include <cmath>
#include <optional>

#include "core/CoreTestData.h"
#include "core/ClassStatics.h"
#include "lobby/RunningMark.h"
#include "lobby/TimerController.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "records/StatisticalDataManager.h"
#include "records/LoadPlayerLevelXML.h"

using namespace tumble;
using TimeType = TimerController::TimeType;

namespace {

// 2024-03-05 in a UTC+8 time zone, at a local clock time.
engine::WallTime LocalAt(int hour, int minute) {
    constexpr int64_t kMidnightLocalAsUtcMillis = 1709596800000LL;  // 2024-03-05T00:00:00Z
    constexpr int32_t kOffset = 8 * 3600;
    const int64_t localMillis = kMidnightLocalAsUtcMillis + (hour * 3600LL + minute * 60LL) * 1000;
    return engine::WallTime{localMillis - kOffset * 1000LL, kOffset};
}

class CoreTimerController : public coretest::DataWorld {
protected:
    void SetClock(engine::WallTime t) {
        now_ = t;
        engine::WallClock::SetSource([this] { return now_; });
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        DataWorld::TearDown();
    }
    engine::WallTime now_;
};

TEST_F(CoreTimerController, AwayTimeRunsFromTheLastPauseOrQuit) {
    SetClock(LocalAt(9, 0));
    TimerController* clock = Spawn<TimerController>("Timer");
    EXPECT_EQ(clock->GetOfflineTimeToInt(TimeType::Second), 0);  // never paused

    SetClock(LocalAt(10, 0));
    engine::World::Pause(true);
    const std::string stored = engine::Preferences::GetString("LastTime");
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored.front(), '-');  // local-time mark in the top bit

    SetClock(LocalAt(11, 30));
    engine::World::Pause(false);  // resuming writes nothing
    EXPECT_EQ(engine::Preferences::GetString("LastTime"), stored);
    EXPECT_EQ(clock->GetOfflineTimeToInt(TimeType::Second), 5400);
    EXPECT_EQ(clock->GetOfflineTimeToInt(TimeType::Hour), 1);
    EXPECT_EQ(clock->GetOfflineTimeToInt(TimeType::Minute), 90);
    EXPECT_EQ(clock->GetOfflineTimeToInt(static_cast<TimeType>(7)), 90);
    EXPECT_DOUBLE_EQ(clock->GetOfflineTimeToDouble(TimeType::Hour), 1.5);

    clock->ResetOfflineTime();
    EXPECT_EQ(clock->GetOfflineTimeToInt(TimeType::Second), 0);

    engine::World::Quit();
    ClassStatics::ResetAll();  // the next run
    SetClock(LocalAt(11, 31));
    EXPECT_EQ(clock->GetOfflineTimeToInt(TimeType::Second), 60);
    // Time spent playing after the return is no time away.
    SetClock(LocalAt(11, 40));
    EXPECT_EQ(clock->GetOfflineTimeToInt(TimeType::Second), 60);
}

// The stored moment of the last pause or quit only moves forward, so a clock set back and then
// right again pays nothing for the gap; a moment no save could hold counts as no absence.
TEST_F(CoreTimerController, TheLastPauseNeverMovesBackAndDamageCountsAsNoAbsence) {
    Spawn<TimerController>("Timer");
    SetClock(LocalAt(10, 0));
    engine::World::Quit();
    const std::string atTen = engine::Preferences::GetString("LastTime");

    // A start with the clock three days back, then a quit.
    ClassStatics::ResetAll();
    engine::WallTime back = LocalAt(10, 0);
    back.unixMillis -= 3LL * 86'400'000;
    SetClock(back);
    EXPECT_EQ(TimerController::TakeStrengthAwaySeconds(), 0);
    EXPECT_EQ(TimerController::_Instance()->GetOfflineTimeToInt(TimeType::Second), 0);
    engine::World::Quit();
    EXPECT_EQ(engine::Preferences::GetString("LastTime"), atTen);

    // The right clock again, 90 s after the first quit: 90 s away, not three days.
    ClassStatics::ResetAll();
    engine::WallTime right = LocalAt(10, 0);
    right.unixMillis += 90'000;
    SetClock(right);
    EXPECT_EQ(TimerController::_Instance()->GetOfflineTimeToInt(TimeType::Second), 90);
    EXPECT_EQ(TimerController::TakeStrengthAwaySeconds(), 90);

    for (const char* damaged : {"0", "1", "-9223372036854775807"}) {
        SCOPED_TRACE(damaged);
        ClassStatics::ResetAll();
        engine::Preferences::SetString("LastTime", damaged);
        engine::Preferences::DeleteKey("StrengthAwayUntil");
        engine::LogCapture log;
        EXPECT_EQ(TimerController::_Instance()->GetOfflineTimeToInt(TimeType::Second), 0);
        EXPECT_EQ(TimerController::TakeStrengthAwaySeconds(), 0);
        EXPECT_TRUE(log.Contains("no moment the game stored"));
    }
}

// Each absence is paid to strength once: from the pause or quit to the return, measured
// between UTC instants, never below 0.
TEST_F(CoreTimerController, StrengthGetsEachAbsenceOnce) {
    // Quit at 10:00 in an earlier run; this run's first lobby opens at 11:30.
    TimerController* clock = Spawn<TimerController>("Timer");
    SetClock(LocalAt(10, 0));
    engine::World::Quit();
    SetClock(LocalAt(11, 30));
    EXPECT_EQ(TimerController::TakeStrengthAwaySeconds(), 5400);
    // A second lobby start of the run, after a match, without a pause in between.
    SetClock(LocalAt(11, 50));
    EXPECT_EQ(TimerController::TakeStrengthAwaySeconds(), 0);

    // Paused at 12:00, back at 12:25 in a time zone seven hours west: the absence is the 25
    // minutes between the instants, paid at the next lobby start, not up to it.
    SetClock(LocalAt(12, 0));
    engine::World::Pause(true);
    engine::WallTime west = LocalAt(12, 25);
    west.utcOffsetSeconds -= 7 * 3600;
    SetClock(west);
    engine::World::Pause(false);
    west.unixMillis += 20 * 60 * 1000;
    SetClock(west);
    EXPECT_EQ(TimerController::TakeStrengthAwaySeconds(), 1500);
    EXPECT_EQ(TimerController::TakeStrengthAwaySeconds(), 0);
    // The offline clock measures the same absence, to the return and not beyond.
    EXPECT_EQ(clock->GetOfflineTimeToInt(TimeType::Minute), 25);

    // The run ends without a pause or quit (the app was killed in a match); the next run pays
    // only from the end of the last absence it paid.
    ClassStatics::ResetAll();
    SetClock(LocalAt(13, 0));
    EXPECT_EQ(TimerController::TakeStrengthAwaySeconds(), 35 * 60);

    // A clock set back before the last pause: nothing, and nothing negative.
    SetClock(LocalAt(14, 0));
    engine::World::Pause(true);
    SetClock(LocalAt(13, 10));
    engine::World::Pause(false);
    EXPECT_EQ(TimerController::TakeStrengthAwaySeconds(), 0);
    EXPECT_EQ(clock->GetOfflineTimeToInt(TimeType::Second), 0);
    EXPECT_EQ(clock->GetOfflineTimeToDouble(TimeType::Second), 0.0);
    // ... and a later absence is paid in full again.
    SetClock(LocalAt(15, 0));
    engine::World::Pause(true);
    SetClock(LocalAt(15, 10));
    engine::World::Pause(false);
    EXPECT_EQ(TimerController::TakeStrengthAwaySeconds(), 600);

    // No pause ever stored, or the offline gold claimed: nothing to pay.
    clock->ResetOfflineTime();
    EXPECT_EQ(TimerController::TakeStrengthAwaySeconds(), 0);
}

// A run that ended without its quit: the span it was played, from its return to its last mark,
// is cut out of the time away, for the offline gold and for strength alike. What it came back
// from and did not claim is still owed; its own minutes are not.
TEST_F(CoreTimerController, AKilledRunsPlayedMinutesAreNoTimeAway) {
    // Seconds after 10:00 of the stored moments; -1: the key is not stored, -2: damage.
    struct Case {
        const char* name;
        int lastTime;      ///< "LastTime": the last pause or quit (-1: emptied by a claim)
        int since;         ///< "LastRunningSince": the killed run came back
        int seen;          ///< "LastRunningTime": it was last known running
        int strengthPaid;  ///< "StrengthAwayUntil"
        int goldAway;      ///< what the next start at 11:00 offers as time away, s
        int strengthAway;  ///< what it gives strength for, s
    };
    const Case cases[] = {
        {"killed in the lobby, nothing owed", 0, 30, 2400, 30, 30 + 1200, 1200},
        {"killed with an absence not claimed", 0, 1800, 2400, 1800, 1800 + 1200, 1200},
        {"killed before the lobby paid strength", 0, 1800, 2400, -1, 1800 + 1200, 1800 + 1200},
        {"killed after the offline claim", -1, 1800, 2400, 1800, 1200, 1200},
        {"killed, the pause or quit unreadable", -2, 1800, 2400, 1800, 1200, 1200},
        {"killed, its return not stored", 0, -1, 2400, -1, 1200, 1200},
        {"quit cleanly", 2400, 1800, 2390, 1800, 1200, 1200},
        {"killed while paused", 2400, 1800, 2380, 1800, 1200, 1200},
        {"a save from before the mark", 0, -1, -1, -1, 3600, 3600},
        {"the mark damaged", 0, 1800, -2, -1, 3600, 3600},
    };
    const auto at = [](int seconds) {
        engine::WallTime t = LocalAt(10, 0);
        t.unixMillis += seconds * 1000LL;
        return t;
    };
    const auto store = [&at](const char* key, int seconds) {
        if (seconds == -2) engine::Preferences::SetString(key, "0");
        if (seconds >= 0) engine::Preferences::SetString(key, TimerController::DateToText(at(seconds)));
    };
    TimerController* clock = Spawn<TimerController>("Timer");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Preferences::DeleteAll();
        ClassStatics::ResetAll();  // the next run
        store("LastTime", c.lastTime);
        store("LastRunningSince", c.since);
        store("LastRunningTime", c.seen);
        store("StrengthAwayUntil", c.strengthPaid);
        SetClock(at(3600));
        EXPECT_EQ(clock->GetOfflineTimeToInt(TimeType::Second), c.goldAway);
        EXPECT_EQ(TimerController::TakeStrengthAwaySeconds(), c.strengthAway);
        // A start killed before its first mark landed: the next one cuts nothing more.
        const std::string settled = engine::Preferences::GetString("LastTime");
        ClassStatics::ResetAll();
        TimerController::SettleLastRun();
        EXPECT_EQ(engine::Preferences::GetString("LastTime"), settled);
    }
}

// The mark is kept fresh while the app runs, whatever the time scale, and stops while it is
// paused; a quit where no clock object is starts the absence as the lobby's does.
TEST_F(CoreTimerController, TheRunningMarkStaysFreshAndAKillIsPaidOnlyItsTimeAway) {
    // An earlier run quit at 9:00.
    engine::Preferences::SetString("LastTime", TimerController::DateToText(LocalAt(9, 0)));
    SetClock(LocalAt(10, 0));
    Spawn<RunningMark>("Services");
    engine::Time::SetTimeScale(0.0f);
    const auto stored = [](const char* key) {
        return TimerController::DateTextToUtcTicks(engine::Preferences::GetString(key), LocalAt(0, 0)).value_or(0);
    };
    const int64_t tick = engine::WallClock::kTicksPerSecond;
    // Nine minutes in the lobby, a frame a second: the mark is never more than 20 s old.
    int64_t stalest = 0;
    for (int second = 0; second < 540; ++second) {
        Frames(1, 1.0f);
        stalest = std::max(stalest, engine::WallClock::TicksUtc(now_) - stored("LastRunningTime"));
        now_.unixMillis += 1000;
    }
    EXPECT_LE(stalest, RunningMark::kRefreshSeconds * tick);
    EXPECT_EQ(stored("LastRunningSince"), engine::WallClock::TicksUtc(LocalAt(10, 0)));
    // Killed at 10:09; started again at 10:15: six minutes away, and the hour before the run.
    ClassStatics::ResetAll();
    SetClock(LocalAt(10, 15));
    TimerController* clock = Spawn<TimerController>("Timer");
    const int away = clock->GetOfflineTimeToInt(TimeType::Second);
    EXPECT_GE(away, 3600 + 6 * 60);
    EXPECT_LE(away, 3600 + 6 * 60 + RunningMark::kRefreshSeconds);
    const int strength = TimerController::TakeStrengthAwaySeconds();
    EXPECT_GE(strength, 3600 + 6 * 60);
    EXPECT_LE(strength, 3600 + 6 * 60 + RunningMark::kRefreshSeconds);

    // Paused at 10:20 for an hour and killed while paused: no mark meanwhile, so the next start
    // counts the time away from the pause.
    engine::Object::Destroy(&clock->object());
    LeaveScene();
    ClassStatics::ResetAll();
    SetClock(LocalAt(10, 20));
    Spawn<RunningMark>("Services");
    Frames(1, 1.0f);
    engine::World::Pause(true);
    EXPECT_EQ(stored("LastTime"), engine::WallClock::TicksUtc(LocalAt(10, 20))) << "a pause with no clock object";
    SetClock(LocalAt(11, 20));
    Frames(5, 1.0f);
    EXPECT_EQ(stored("LastRunningTime"), engine::WallClock::TicksUtc(LocalAt(10, 20)));
    ClassStatics::ResetAll();
    SetClock(LocalAt(11, 30));
    EXPECT_EQ(TimerController::TakeStrengthAwaySeconds(), 70 * 60);

    // A quit where no clock object is starts the absence there.
    ClassStatics::ResetAll();
    Spawn<RunningMark>("Services2");
    Frames(1, 1.0f);
    SetClock(LocalAt(11, 40));
    engine::World::Quit();
    EXPECT_EQ(stored("LastTime"), engine::WallClock::TicksUtc(LocalAt(11, 40)));
}

TEST_F(CoreTimerController, StoredDateTextMatchesTheSixtyFourBitForm) {
    const engine::WallTime newYear{1577836800000LL, 8 * 3600};  // 2020-01-01T00:00:00Z
    EXPECT_EQ(TimerController::DateToText(newYear), "-8586237700854775808");
    EXPECT_EQ(TimerController::DateTextToUtcTicks("-8586237700854775808", newYear), 637134336000000000LL);
    // Without a kind mark the value is a local clock reading.
    EXPECT_EQ(TimerController::DateTextToUtcTicks("637134624000000000", newYear), 637134336000000000LL);
    EXPECT_FALSE(TimerController::DateTextToUtcTicks("", newYear));
    EXPECT_FALSE(TimerController::DateTextToUtcTicks("soon", newYear));
}

TEST_F(CoreTimerController, WheelTimerReadsItsOwnKeyAndLogs) {
    TimerController* clock = Spawn<TimerController>("Timer");
    SetClock(LocalAt(9, 0));
    engine::Preferences::SetString("GetTurnAwardTimer", TimerController::DateToText(now_));
    SetClock(LocalAt(9, 45));
    engine::LogCapture log;
    EXPECT_EQ(clock->GetTurnTimeToInt(TimeType::Minute), 45);
    EXPECT_TRUE(log.Contains("B!"));
    engine::Preferences::SetString("GetTurnAwardTimer", "");
    EXPECT_EQ(clock->GetTurnTimeToInt(TimeType::Second), 0);
    EXPECT_EQ(clock->GetOfflineTimeToInt(TimeType::Second), 0);
}

TEST_F(CoreTimerController, PlayTimeAndOnlineTimeFollowGameTime) {
    StatisticalDataManager::InitManager();
    ASSERT_TRUE(StatisticalDataManager::instance);
    StatisticalDataManager::instance->sdi.onlinetime = 0.0;
    TimerController* clock = Spawn<TimerController>("Timer");
    Frames(1, 0.0f);  // Start
    Frames(129, 0.1f);
    EXPECT_EQ(clock->GetPlayGameTimeToInt(), 12);
    // Ten minutes of 60 Hz frames must add up to ten minutes, not drift by rounding per frame.
    Frames(36000 - 129 * 6, 1.0f / 60.0f);
    EXPECT_NEAR(StatisticalDataManager::instance->sdi.onlinetime, 600.0, 0.01);

    clock->ResetPlayGameTime(0);
    EXPECT_EQ(clock->GetPlayGameTimeToInt(), 0);
    engine::Time::SetTimeScale(0.0f);
    Frames(60);
    EXPECT_EQ(clock->GetPlayGameTimeToInt(), 0);
}

TEST_F(CoreTimerController, StrengthPointComesAfterThreeHundredTicksInRealTime) {
    MadelLevelItem level;
    level.madelid = 1;
    level.maxStrength = 20;
    LoadPlayerLevelXML::madelList = {level};
    TimerController* clock = Spawn<TimerController>("Timer");
    engine::Time::SetTimeScale(0.0f);
    clock->StartStengthTimeIEnumerator();
    EXPECT_EQ(TimerController::StrengthTime, 1);  // the first tick is immediate
    Frames(298, 1.0f);
    EXPECT_EQ(engine::Preferences::GetInt("MyStrength"), 0);
    Frames(1, 1.0f);
    EXPECT_EQ(engine::Preferences::GetInt("MyStrength"), 1);
    EXPECT_EQ(TimerController::StrengthTime, 0);

    clock->StopStrengthAdd();
    Frames(10, 1.0f);
    EXPECT_EQ(TimerController::StrengthTime, 0);
}

TEST_F(CoreTimerController, StrengthTickStopsAtTheMedalMaximum) {
    MadelLevelItem level;
    level.madelid = 1;
    level.maxStrength = 20;
    LoadPlayerLevelXML::madelList = {level};
    engine::Preferences::SetInt("MadelLevelId", 1);
    engine::Preferences::SetInt("MyStrength", 19);
    TimerController* clock = Spawn<TimerController>("Timer");
    TimerController::StrengthTime = 299;
    clock->StartStengthTimeIEnumerator();
    EXPECT_EQ(engine::Preferences::GetInt("MyStrength"), 20);
    Frames(400, 1.0f);
    EXPECT_EQ(TimerController::StrengthTime, 0);  // stopped, so no further ticks
    EXPECT_EQ(engine::Preferences::GetInt("MyStrength"), 20);

    // The lobby restarts the tick; it runs again until the next point.
    clock->StartStengthTimeIEnumerator();
    Frames(5, 1.0f);
    EXPECT_EQ(TimerController::StrengthTime, 6);
}

TEST_F(CoreTimerController, InstanceIsLookedUpAgainOnceGone) {
    EXPECT_EQ(TimerController::_Instance(), nullptr);
    TimerController* first = Spawn<TimerController>("Timer");
    EXPECT_EQ(TimerController::_Instance(), first);
    LeaveScene();
    TimerController* second = Spawn<TimerController>("Timer");
    EXPECT_EQ(TimerController::_Instance(), second);
}

}  // namespace
