#include <atomic>
#include <cstdint>
#include <functional>
#include <set>
#include <thread>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "scenes/SignInAct.h"
#include "core/ClassStatics.h"
#include "core/Names.h"
#include "engine/Files.h"
#include "engine/Numbers.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/WallClock.h"
#include "engine/World.h"
#include "lobby/MissonDataXML.h"
#include "lobby/RunningMark.h"
#include "records/ClockGuard.h"
#include "rewards/GoldAwardController.h"
#include "rewards/LoadWeekAwardXML.h"
#include "rewards/TurnButtonTimerController.h"
#include "rewards/SevenDaysController.h"
#include "rewards/SevenDaysTimerLog.h"
#include "rewards/TimeAwardController.h"
#include "lobby/TimerController.h"
#include "scenes/Scenes.h"

namespace {

using engine::Preferences;
using namespace tumble;

constexpr float kFrame = 0.02f;
constexpr int64_t kHour = 3'600'000;
constexpr int64_t kDay = 24 * kHour;
/// A Monday morning, 10:00 UTC.
constexpr int64_t kT0 = 1'800'000'000'000LL;

/// One start of the game at a clock reading: what the lobby offers, and how it ends.
struct Start {
    int64_t clock;            ///< ms from kT0 the device clock reads
    bool quits = true;        ///< false: the program is killed (no quit)
    std::function<void()> act = {};
};

// Starts of the game with the device clock moved between them, as a player's machine does; the
// clock only moves by hand, never while a start runs.
class ClockMoves : public testutil::TestWorld {
protected:
    void Boot(int64_t clock) {
        engine::World::Reset();
        ClassStatics::ResetAll();
        Preferences::Unload();
        wall_ = kT0 + clock;
        engine::WallClock::SetSource([this] { return engine::WallTime{wall_, 0}; });
        RegisterGameScenes();
        Preferences::SetInt("FristLogin", 1);
        Preferences::SetInt("PubSDKEntered", 1);
        engine::SceneManager::LoadSceneImmediate(names::kLoadingIndex);
        for (int n = 0; n < 400 && engine::SceneManager::GetActiveScene().buildIndex != names::kMenuIndex; ++n)
            engine::World::Frame(kFrame);
        ASSERT_EQ(engine::SceneManager::GetActiveScene().buildIndex, names::kMenuIndex);
        Frames(150, kFrame);
    }
    void Play(const Start& start) {
        Boot(start.clock);
        if (start.act) start.act();
        if (start.quits) engine::World::Quit();
    }
    /// Opens the lobby's sign-in panel and claims today's reward plainly.
    static void SignIn() { testutil::SignInPlainly(kFrame); }
    int64_t wall_ = kT0;  ///< what the device clock reads now
    static int OfflineOffer() {
        const TimeAwardController* offer = TimeAwardController::OnHubPanel();
        return offer && offer->object().activeInHierarchy() ? offer->normalGold : 0;
    }
    static std::set<std::string> TodaysMissions() {
        std::set<std::string> ids;
        for (const MissonItemData& m : MissonDataXML::todayDailyMissList.items) ids.insert(m.id);
        return ids;
    }
};

// A year ahead once: the offline gold, the strength for the time away and the sign-in resume
// within a day of the clock coming back.
TEST_F(ClockMoves, OneStartAYearAheadHoldsTheRewardsOffForADayAtMost) {
    const auto signIn = [] { SignIn(); };
    Play({0, true, signIn});
    Play({365 * kDay, true, signIn});
    Play({2 * kHour});  // back to real time
    Preferences::SetInt("MyStrength", 0);
    Preferences::Save();
    Play({kDay + 3 * kHour, true, [] {
              EXPECT_GT(OfflineOffer(), 0) << "no offline gold for a day and more away";
              EXPECT_GT(Preferences::GetInt("MyStrength"), 0) << "no strength for a day and more away";
              ASSERT_NE(SevenDaysTimerLog::Instance.Get(), nullptr);
              EXPECT_TRUE(SevenDaysTimerLog::Instance->IsShowSevenDaysPanel) << "the sign-in stays on the year-ahead week";
          }});
}

// The clock set a year ahead while the game runs: what the run stores (the start of the
// absence, the latest moment seen) follows the run's own time, so a real absence after it is
// paid once the clock is right again.
TEST_F(ClockMoves, TheClockSetAheadWhileTheGameRunsStoresNoMomentAhead) {
    Play({0});
    int64_t running = 0;
    Play({kHour, true, [this, &running] {
              engine::WallClock::SetRunningSource([&running] { return running; });
              ClockGuard::Now();  // the run's first reading on its running clock
              wall_ += 365 * kDay + 5 * 60'000;
              running += 5 * 60'000;
              Frames(10, kFrame);
          }});
    const std::optional<int64_t> seen = engine::Numbers::ParseInt64(Preferences::GetString("ClockSeen"));
    ASSERT_TRUE(seen);
    EXPECT_LE(*seen, kT0 + kHour + 6 * 60'000) << "the mark stored a year ahead";
    Play({3 * kHour, true, [] { EXPECT_GT(OfflineOffer(), 0) << "no offline gold for two hours away"; }});
}

// One start a year ahead, on a save played before and on a fresh one, each reward used on the
// clock ahead: a day after the first start with the clock right again, every timed reward is
// back: the wheel's spins and its cool-down, the sign-in, the daily missions, the offline gold
// and the online gold.
TEST_F(ClockMoves, EveryTimedRewardResumesADayAfterTheClockIsRightAgain) {
    const auto useAll = [] {
        SignIn();
        Preferences::SetInt("TurnWeekAwardTimes", 0);
        Preferences::SetString("GetTurnAwardTimer", TimerController::DateToText(engine::WallClock::Now()));
    };
    const auto allBack = [this] {
        EXPECT_EQ(Preferences::GetInt("TurnWeekAwardTimes"), LoadWeekAwardXML::everyDayTurnTimes) << "wheel spins";
        const TurnButtonTimerController* wheel = engine::World::FindFirst<TurnButtonTimerController>(true);
        ASSERT_NE(wheel, nullptr);
        EXPECT_TRUE(wheel->isOpenTurnAwardPanel) << "the wheel's cool-down";
        ASSERT_NE(SevenDaysTimerLog::Instance.Get(), nullptr);
        EXPECT_TRUE(SevenDaysTimerLog::Instance->IsShowSevenDaysPanel) << "the sign-in";
        EXPECT_EQ(MissonDataXML::todayDate, MissonDataXML::DateText()) << "the daily missions";
        ASSERT_FALSE(MissonDataXML::todayDailyMissList.items.empty());
        for (const MissonItemData& m : MissonDataXML::todayDailyMissList.items) EXPECT_EQ(m.todayDate, MissonDataXML::todayDate);
        EXPECT_GT(OfflineOffer(), 0) << "offline gold";
        const int pot = GoldAwardController::GoldNum;
        Frames(600, kFrame);
        EXPECT_GT(GoldAwardController::GoldNum, pot) << "online gold";
    };
    const struct {
        const char* name;
        bool playedBefore;
    } cases[] = {{"a save played before", true}, {"a fresh save", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : std::filesystem::directory_iterator(saveDir())) std::filesystem::remove_all(entry.path());
        if (c.playedBefore) Play({-kDay, true, useAll});
        Play({365 * kDay, true, useAll});
        Play({2 * kHour});  // the clock right again
        Play({2 * kHour + kDay + 10 * 60'000, true, allBack});
    }
}

// The clock set back, one start, set right again: the day that was used stays used, and
// nothing from the start with the clock back is paid again at real time.
TEST_F(ClockMoves, SettingTheClockBackAndRightAgainGivesNothing) {
    const struct {
        const char* name;
        int64_t back;
    } cases[] = {{"a day back", kDay}, {"two days back", 2 * kDay}, {"three days back", 3 * kDay}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : std::filesystem::directory_iterator(saveDir())) std::filesystem::remove_all(entry.path());
        std::set<std::string> missions;
        Play({0, true, [&] {
                  Preferences::SetInt("TurnWeekAwardTimes", 0);  // the day's spins used
                  missions = TodaysMissions();
              }});
        Play({-c.back});
        Play({kHour, true, [&] {
                  EXPECT_EQ(Preferences::GetInt("TurnWeekAwardTimes"), 0) << "new wheel spins on a used day";
                  EXPECT_EQ(TodaysMissions(), missions) << "a new draw of daily missions on a used day";
              }});
    }
}

// Quit, started again, nine minutes in the lobby (its online gold running), the saved-file writer
// taking the saves as in a played run, the program killed: the next start pays only the time
// away, the ten seconds before the run and the time since it was last seen running (no offer 30 s
// later, the hour and no more an hour later), and the run's marks were all written off the frame
// thread.
TEST_F(ClockMoves, ALobbyRunKilledAfterNineMinutesIsNotPaidThemAsTimeAway) {
    const struct {
        const char* name;
        int64_t awayAfterKill;
        int offer;     ///< the offline gold the next start offers
        int strength;  ///< the strength it gives for the time away
    } cases[] = {{"started again 30 s later", 30'000, 0, 0}, {"started again an hour later", kHour, 600, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : std::filesystem::directory_iterator(saveDir())) std::filesystem::remove_all(entry.path());
        Play({-10'000});  // a run quit from the lobby ten seconds before
        std::atomic<int> syncsOnFrameThread{0};
        const std::thread::id frameThread = std::this_thread::get_id();
        Play({0, false, [&] {
                  engine::Files::SetSyncHook([&] {
                      if (std::this_thread::get_id() == frameThread) ++syncsOnFrameThread;
                  });
                  engine::Files::StartWriter();
                  for (int frame = 0; frame < 9 * 60 * 50; ++frame) {
                      wall_ += 20;
                      engine::World::Frame(kFrame);
                  }
                  Preferences::SetInt("MyStrength", 0);  // what the run regained itself aside
                  // The program is killed; the writer had taken the saves before.
                  engine::Files::StopWriter();
                  engine::Files::SetSyncHook(nullptr);
              }});
        EXPECT_EQ(syncsOnFrameThread.load(), 0) << "a save was written on the frame thread";
        const int64_t killedAt = 9 * 60'000;
        Play({killedAt + c.awayAfterKill, true, [&] {
                  EXPECT_EQ(OfflineOffer(), c.offer);
                  EXPECT_EQ(Preferences::GetInt("MyStrength"), c.strength);
              }});
    }
}

// An offline claim, the program killed before its quit, a start with the clock three days back,
// then a start at real time ten minutes on: only those ten minutes count as time away.
TEST_F(ClockMoves, AClaimedAbsenceIsNotPaidAgainAfterTheClockWentBack) {
    Play({-3 * kHour});
    int threeHours = 0;
    Play({0, false, [this, &threeHours] {
              threeHours = OfflineOffer();
              ASSERT_GT(threeHours, 0);
              TimeAwardController::OnHubPanel()->GetNormolGoldAward();
              Frames(10, kFrame);
          }});
    Play({-3 * kDay});
    Play({10 * 60'000, true, [&] { EXPECT_LE(OfflineOffer(), threeHours / 18) << "more than ten minutes away paid"; }});
}

}  // namespace
