/*
 * Drives a GameController through whole matches and checks the round state, the clock text, the
 * preferences and the saved statistics at exact frames. Stage builds the scene and runs the
 * controller's start, PlayTo runs the ready count-down and then the match clock, and GameOver
 * leads to bookkeeping about a second later. Table-driven tests call Fresh before each case,
 * because preferences and save files would otherwise carry over. Settings that the start reads,
 * such as mode rows, preferences and the clock override, have to be in place before Stage; most
 * other fields are set on the controller after it.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "arena/GearPositionController.h"
#include "arena/SceneDownController.h"
#include "arena/TowerController.h"
#include "arena/StagePropController.h"
#include "characters/Body.h"
#include "match/LiveMatchSide.h"
#include "characters/RoleCameraController.h"
#include "core/EventCenter.h"
#include "core/GameModeItem.h"
#include "core/GameModel.h"
#include "core/LoadGameModeXML.h"
#include "core/MissionCounter.h"
#include "core/Names.h"
#include "engine/Files.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "lobby/LobbyMatchRecorder.h"
#include "records/StatisticalDataManager.h"
#include "match/GameController.h"
#include "match/MatchRecorder.h"
#include "match/MatchResult.h"
#include "match/PlayerScoreController.h"
#include "match/ReloadSceneManagerView.h"
#include "records/MatchSetup.h"
#include "match/ScoreBoard.h"
#include "match/StartGame.h"
#include "match/UIController.h"
#include "scenes/BodyScene.h"
#include "scenes/StageGear.h"

namespace {

using tumble::GameController;

// Frames of 0.05 s: the count-down's 0.85 s is 17 of them, a clock second 20.
constexpr float kFrame = 0.05f;
constexpr int kFramesPerSecond = 20;
// Five ticks of 17 frames each: 5 * 0.85 s = 4.25 s, and 4.25 / 0.05 = 85.
constexpr int kReadyFrames = 85;  // GO, 4.25 s after the count-down starts

// One row of the mode table in short form. Rows copies it into a GameModeItem and uses type to
// choose the list, so type has to be 1 to 4.
struct ModeRow {
    int type;
    int gametime;
    int groundscale;
    int gearprop;
    int cannon;
    int strength;
};

// A match stage as far as the match controller reads it: the clock and ready texts, the
// count-down cartoon, the two map roots with their floor and gear controllers, the HUD canvas
// and the tower; the mode table holds the rows a case gives.
class MatchFlow : public testutil::TestWorld {
protected:
    // The default table gives modes 1 and 3 a clock of 150 and modes 2 and 4 a clock of 0; only
    // mode 3 has a cannon and only mode 4 has gears. A test that needs other rows calls Rows again
    // after this, or after Fresh, which restores these defaults.
    void SetUp() override {
        TestWorld::SetUp();
        engine::Preferences::SetString("Name", "Pip");
        Rows({{1, 150, 1, 0, 0, 5}, {2, 0, 1, 0, 0, 5}, {3, 150, 0, 0, 1, 6}, {4, 0, 1, 1, 0, 6}});
    }

    // A new case in a new world: no saved statistics or preferences of the case before.
    void Fresh() {
        // The files go between the tear-down and the new set-up, so that anything written while
        // the old world closes is removed too and the new one starts from an empty directory. The
        // fixture's own members are not renewed: setup and records keep their contents, and the
        // object pointers are stale until the next Stage.
        TearDown();
        for (const std::string& name : engine::Files::ListNames(saveDir())) engine::Files::Remove(engine::Files::Join(saveDir(), name));
        SetUp();
    }

    // Replaces the whole table: the static lists are cleared first, so a mode left out of rows
    // ends up with an empty list. Each row goes both into its mode's own list and into
    // AllGameMode.
    static void Rows(const std::vector<ModeRow>& rows) {
        tumble::LoadGameModeXML::ResetStatics();
        for (const ModeRow& r : rows) {
            tumble::GameModeItem item;
            item.type = r.type;
            item.gametime = r.gametime;
            item.gourdscale = r.groundscale;
            item.gearprop = r.gearprop;
            item.cannon = r.cannon;
            item.LessStrength = r.strength;
            std::vector<tumble::GameModeItem>* list[] = {&tumble::LoadGameModeXML::GameMode1, &tumble::LoadGameModeXML::GameMode2,
                                                         &tumble::LoadGameModeXML::GameMode3, &tumble::LoadGameModeXML::GameMode4};
            // Types count from 1 and the array from 0, so type 3 lands in list[2], which is
            // GameMode3.
            list[r.type - 1]->push_back(item);
            tumble::LoadGameModeXML::AllGameMode.push_back(item);
        }
    }

    // Builds the stage for `mode` and runs its first frame (the controller's start).
    /// The lobby's choices the next Stage hands to its match controller.
    std::shared_ptr<tumble::MatchSetup> setup = std::make_shared<tumble::MatchSetup>();
    // Handed to the match context by address, so it lives in the fixture and outlasts each stage a
    // test builds.
    tumble::LobbyMatchRecorder records;

    // Stores the mode, builds and wires the objects, and only then runs a frame. The controller's
    // start happens in that frame and reads the fields set here, so a field it needs cannot be
    // assigned after this method returns. Calling it again builds a second set of objects and
    // points the fixture's members at them.
    void Stage(int mode) {
        engine::Preferences::SetInt("PlayerGameModel", mode);
        engine::Object* hud = engine::ui::CreateCanvas();
        ui = hud->AddComponent<tumble::UIController>();
        clock = engine::ui::CreateUiObject("Clock", &hud->transform())->AddComponent<engine::ui::Text>();
        engine::Object* ready = engine::ui::CreateUiObject("Ready", &hud->transform());
        ready->AddComponent<engine::ui::Text>()->SetText("READY");
        cartoon = engine::ui::CreateUiObject("CountDown", &hud->transform());
        cartoon->SetActive(false);
        engine::Object* stage = engine::Object::Create("Stage");
        // Each root carries its own floor and gear controller, so a test can tell from the pointer
        // which map the game controller picked.
        for (int i = 0; i < 3; ++i) {
            maps[i] = engine::Object::Create("map" + std::to_string(i + 1), &stage->transform());
            floors[i] = maps[i]->AddComponent<tumble::SceneDownController>();
            gears[i] = maps[i]->AddComponent<tumble::GearPositionController>();
        }
        tower = engine::Object::Create("Tower")->AddComponent<tumble::TowerController>();
        game = engine::Object::Create("Game")->AddComponent<GameController>();
        game->gameTime = &clock->object();
        game->readyText = ready;
        game->countDownCartoon = cartoon;
        game->canvas = hud;
        game->towerController = tower;
        game->Map1 = maps[0];
        game->Map2 = maps[1];
        game->Map3 = maps[2];
        // The mode and the floor as the stage builder reads them into the match's setup.
        setup->mode = mode;
        // Read before the first frame, because the start may write a corrected map number back to
        // the same preference.
        setup->map = engine::Preferences::GetInt("cacheMap");
        game->context = std::make_shared<tumble::MatchContext>(setup, &records);
        Frames(1, kFrame);
    }

    // The ready count-down and GO, then `seconds` of the match clock.
    void PlayTo(int seconds) {
        // Starts the count-down directly, so no body has to land first. With 0 seconds the match
        // stands exactly at GO, with the clock still at its first reading.
        game->beginReadyTimer();
        Frames(kReadyFrames, kFrame);
        Seconds(seconds);
    }
    void Seconds(int seconds) { Frames(seconds * kFramesPerSecond, kFrame); }

    // Looks the instance up at each call, so the tests still reach the right manager after Saved
    // has closed and reopened it. A reference kept from before that must not be used.
    static tumble::StatisticalDataManager& Stats() { return *tumble::StatisticalDataManager::instance.Get(); }
    // The statistic as the file on disk holds it.
    std::string Saved(const char* field) const {
        // Closing and reopening the manager makes the value come from what was saved rather than
        // from what the match left in memory.
        tumble::StatisticalDataManager::ShutDown();
        tumble::StatisticalDataManager::InitManager();
        return Stats().GetData<std::string>(field);
    }

    GameController* game = nullptr;
    tumble::UIController* ui = nullptr;
    engine::ui::Text* clock = nullptr;
    engine::Object* cartoon = nullptr;
    engine::Object* maps[3] = {};
    tumble::SceneDownController* floors[3] = {};
    tumble::GearPositionController* gears[3] = {};
    tumble::TowerController* tower = nullptr;
};

// The first frame of Stage does all of the charging, so the checks follow it directly. Both trial
// counters get the same number and have to change alike: 3 becomes 2, but 1 stays 1 and 0 stays 0.
// The round count is 1 in each case because Fresh removed the earlier saves.
TEST_F(MatchFlow, StartSpendsStrengthRunsTheTrialCountersDownAndCountsTheRound) {
    struct Case {
        int mode;
        int strength, strengthAfter;
        int trials, trialsAfter;
        int played;  // the mode the match plays
    };
    const Case cases[] = {
        {1, 12, 7, 3, 2, 1},  // mode 1 costs 5
        {3, 4, 0, 2, 1, 3},   // mode 3 costs 6: never below 0
        {1, 5, 0, 1, 1, 1},   // a last trial stays
        {1, 5, 0, 0, 0, 1},
        {6, 9, 4, 5, 4, 1},   // a broken stored mode plays mode 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " strength " << c.strength << " trials " << c.trials);
        Fresh();
        engine::Preferences::SetInt("MyStrength", c.strength);
        engine::Preferences::SetInt("StageModeTimes", c.trials);
        engine::Preferences::SetInt("PlayerModeTimes", c.trials);
        Stage(c.mode);
        EXPECT_EQ(engine::Preferences::GetInt("MyStrength"), c.strengthAfter);
        EXPECT_EQ(engine::Preferences::GetInt("StageModeTimes"), c.trialsAfter);
        EXPECT_EQ(engine::Preferences::GetInt("PlayerModeTimes"), c.trialsAfter);
        EXPECT_EQ(game->PlayerGameModel, c.played);
        EXPECT_EQ(Saved("round"), "1");
        EXPECT_EQ(game->gameState(), tumble::RoundState::BeforeReady);
    }
}

TEST_F(MatchFlow, AModeWithoutARowCostsNothingAndHasNoTimeLimit) {
    // Leaves mode 3 without a row. Its clock then starts at 0, and after three seconds it reads -3
    // while the match still plays, so reaching 0 does not end a match that has no limit. Strength
    // stays at 9, as there is no row to take a cost from.
    Rows({{1, 150, 0, 0, 0, 5}});
    engine::Preferences::SetInt("MyStrength", 9);
    Stage(3);  // a counting-down mode: its clock starts at 0 and runs below it
    EXPECT_EQ(engine::Preferences::GetInt("MyStrength"), 9);
    PlayTo(3);
    EXPECT_EQ(game->gameCountDown(), -3);
    EXPECT_EQ(game->gameState(), tumble::RoundState::Playing);
}

TEST_F(MatchFlow, TheCachedMapChoosesTheRootAndTheTowerFollowsTheMode) {
    struct Case {
        int cacheMap;
        int mode;
        int active;  // index of the active map root
        int cacheAfter;
        bool tower;
    };
    // Numbers below 1 are corrected to 1 and stored back. 1 selects the first root; 2 and 3 both
    // select the second, and 3 stays stored as 3. The tower flag agrees with the default rows,
    // where mode 3 has a cannon and mode 1 has none.
    const Case cases[] = {{0, 1, 0, 1, false}, {-3, 3, 0, 1, true}, {1, 1, 0, 1, false}, {2, 3, 1, 2, true}, {3, 1, 1, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cacheMap " << c.cacheMap << " mode " << c.mode);
        Fresh();
        engine::Preferences::SetInt("cacheMap", c.cacheMap);
        Stage(c.mode);
        // Checks the roots that were not chosen too, since they are created active and the start
        // has to switch them off.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(maps[i]->activeSelf(), i == c.active) << "map" << i + 1;
        EXPECT_EQ(engine::Preferences::GetInt("cacheMap"), c.cacheAfter);
        EXPECT_EQ(game->sceneDownController.Get(), floors[c.active]);
        EXPECT_EQ(game->gearPositionController.Get(), gears[c.active]);
        EXPECT_EQ(game->isHasTower, c.tower);
    }
}

TEST_F(MatchFlow, TheReadyCountDownReachesGoOnItsFifthTick) {
    Stage(1);
    tumble::StartGame* boot = engine::Object::Create("Boot")->AddComponent<tumble::StartGame>();
    game->BeginGames();
    EXPECT_EQ(game->gameState(), tumble::RoundState::Ready);
    EXPECT_EQ(clock->text(), "02:30");
    // 16 frames are 0.80 s, one frame short of the first tick at 0.85 s.
    Frames(16, kFrame);
    EXPECT_FALSE(cartoon->activeSelf());
    Frames(1, kFrame);  // 0.85 s: the first tick shows the cartoon
    EXPECT_TRUE(cartoon->activeSelf());
    // Ticks two to four show nothing again.
    cartoon->SetActive(false);
    // 17 frames have passed, so 85 - 17 - 1 = 67 more lead to frame 84, the last one before GO.
    // The cartoon was hidden by hand above, so a tick that showed it again would be noticed.
    Frames(kReadyFrames - 17 - 1, kFrame);
    EXPECT_FALSE(cartoon->activeSelf());
    EXPECT_EQ(game->gameState(), tumble::RoundState::Ready);
    EXPECT_FALSE(tumble::StartGame::disableInput);
    EXPECT_FALSE(boot->readyGamesIsGO);
    Frames(1, kFrame);  // 4.25 s: GO
    EXPECT_EQ(game->gameState(), tumble::RoundState::Playing);
    EXPECT_TRUE(game->GameStartBool);
    // This static flag is false up to GO and true from then on; it changes in the same frame as
    // the round state and the flags of the StartGame component.
    EXPECT_TRUE(tumble::StartGame::disableInput);
    EXPECT_TRUE(boot->readyGamesIsGO);
    EXPECT_TRUE(boot->isShowLifeImage);
    EXPECT_FALSE(cartoon->activeSelf());
    EXPECT_EQ(clock->text(), "02:30");
}

// The bots the controller was handed let their input through and start at GO, and stop where
// they stand when the match's bookkeeping runs a second after its end.
TEST_F(MatchFlow, TheHandedBotsHearGoAndTheEnd) {
    // Counts the calls, so that the test can tell both when the controller makes each one and that
    // it is not repeated.
    struct Heard final : tumble::MatchBots {
        int inputs = 0, starts = 0, stops = 0;
        void AllowInput() override { ++inputs; }
        void StartGame() override { ++starts; }
        void StopWalk() override { ++stops; }
    } bots;
    Stage(1);
    game->bots = &bots;
    game->BeginGames();
    Frames(kReadyFrames - 1, kFrame);
    EXPECT_EQ(bots.inputs + bots.starts, 0) << "nothing before GO";
    Frames(1, kFrame);
    ASSERT_EQ(game->gameState(), tumble::RoundState::Playing);
    EXPECT_EQ(bots.inputs, 1);
    EXPECT_EQ(bots.starts, 1);
    game->GameOver(1);
    // 18 frames are 0.9 s after the end, before the bookkeeping is due. The second that follows
    // takes the total to 1.9 s, by which time the single stop must have come.
    Frames(kFramesPerSecond - 2, kFrame);
    EXPECT_EQ(bots.stops, 0);
    Seconds(1);
    EXPECT_EQ(bots.stops, 1);
    EXPECT_EQ(bots.starts, 1);
}

TEST_F(MatchFlow, TheReadyTriggerWaitsForThePlayersBodyToStand) {
    // Dropped in as the spawner does: the body falls, lands and stands.
    tumble::BodyScene scene = tumble::BodyScene::Create();
    scene.body->SpawnAt(engine::Vector3(0.0f, 0.2f, 0.0f));
    Stage(1);
    int framesInTheAir = 0;
    // The limit of 600 frames, 30 s, makes a body that never stands fail the test at the state
    // check below instead of looping without end.
    for (int frame = 0; frame < 600 && game->gameState() == tumble::RoundState::BeforeReady; ++frame) {
        Frames(1, kFrame);
        // The state is tested again because the frame just run may have started the count-down,
        // and in that frame the body is rightly idle.
        if (game->gameState() == tumble::RoundState::BeforeReady) {
            EXPECT_NE(scene.body->state, tumble::Body::RoleState::Idle) << "frame " << frame;
            ++framesInTheAir;
        }
    }
    // Without at least one frame of waiting, the check inside the loop would have proved nothing.
    EXPECT_GT(framesInTheAir, 0);
    ASSERT_EQ(game->gameState(), tumble::RoundState::Ready);
    EXPECT_EQ(scene.body->state, tumble::Body::RoleState::Idle);
    // GO follows 4.25 s after the count-down began, once, whatever the body does meanwhile.
    Frames(kReadyFrames - 1, kFrame);
    EXPECT_EQ(game->gameState(), tumble::RoundState::Ready);
    Frames(1, kFrame);
    EXPECT_EQ(game->gameState(), tumble::RoundState::Playing);
}

TEST_F(MatchFlow, TheClockShowsMinutesAndSecondsAndRunsByTheMode) {
    struct Format {
        int reading;
        const char* text;
    };
    // Whole hours are dropped and not carried into the minutes: 3725 s is 1 h 2 min 5 s and shows
    // 02:05, 3600 shows 00:00 and 3661 shows 01:01.
    for (const Format& f : {Format{150, "02:30"}, Format{3725, "02:05"}, Format{0, "00:00"}, Format{59, "00:59"},
                            Format{3600, "00:00"}, Format{3661, "01:01"}})
        EXPECT_EQ(GameController::ClockText(f.reading), f.text) << f.reading;

    struct Case {
        int mode;
        const char* atGo;
        const char* afterOne;
        const char* afterThree;
    };
    // Modes 1 and 3 run down from their row's 150 seconds, modes 2 and 4 run up from 0.
    const Case cases[] = {{1, "02:30", "02:29", "02:27"}, {2, "00:00", "00:01", "00:03"}, {3, "02:30", "02:29", "02:27"},
                          {4, "00:00", "00:01", "00:03"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        Fresh();
        Stage(c.mode);
        PlayTo(0);
        EXPECT_EQ(clock->text(), c.atGo);
        // The first clock tick comes a full second after GO: 19 frames still show the start value,
        // and the 20th changes it.
        Frames(kFramesPerSecond - 1, kFrame);
        EXPECT_EQ(clock->text(), c.atGo);
        Frames(1, kFrame);
        EXPECT_EQ(clock->text(), c.afterOne);
        Seconds(2);
        EXPECT_EQ(clock->text(), c.afterThree);
    }
}

TEST_F(MatchFlow, ACommandLineClockReplacesTheTimedModesStartOnly) {
    GameController::clockOverride = 12;
    struct Case {
        int mode;
        const char* atGo;
    };
    // The override of 12 takes the place of the 150 in modes 1 and 3, while modes 2 and 4 still
    // start at 0.
    for (const Case& c : {Case{1, "00:12"}, Case{3, "00:12"}, Case{2, "00:00"}, Case{4, "00:00"}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        Fresh();
        // Set again after Fresh and before Stage, so that each case has it when the controller
        // starts, whatever the rebuild did to it.
        GameController::clockOverride = 12;
        Stage(c.mode);
        PlayTo(0);
        EXPECT_EQ(clock->text(), c.atGo);
    }
    // A short clock ends the match at 0, even in a mode whose row has no clock.
    Fresh();
    // The row exists but gives no time. The override of 3 still acts as a limit, and the match is
    // over when the third second brings the reading to 0.
    Rows({{1, 0, 0, 0, 0, 0}});
    GameController::clockOverride = 3;
    Stage(1);
    PlayTo(3);
    EXPECT_EQ(game->gameState(), tumble::RoundState::GameOver);
}

TEST_F(MatchFlow, TheLastThirtySecondsBlinkRedAndWhite) {
    GameController::clockOverride = 32;
    Stage(1);
    // The plain clock last wrote 31. At 30 the blink takes over, but its first write comes 4
    // frames later, so the text lags behind gameCountDown for that time.
    PlayTo(2);  // reading 30: the blink takes the text over 0.2 s later
    EXPECT_EQ(game->gameCountDown(), 30);
    EXPECT_EQ(clock->text(), "00:31");
    Frames(4, kFrame);
    EXPECT_EQ(clock->text(), "<color=red>00:30</color>");
    Frames(4, kFrame);
    EXPECT_EQ(clock->text(), "<color=white>00:30</color>");
    Frames(4, kFrame);
    EXPECT_EQ(clock->text(), "<color=red>00:30</color>");
    // The blink flips each 4 frames: red at 0.2 s, white at 0.4, red at 0.6, white at 0.8 and red
    // again at 1.0. The clock ticks to 29 in that last frame and has to do so before the blink
    // writes, or the text would still say 30.
    Frames(8, kFrame);  // the next second: the blink writes the new reading
    EXPECT_EQ(game->gameCountDown(), 29);
    EXPECT_EQ(clock->text(), "<color=red>00:29</color>");
    Seconds(29);  // 0: the blink stops with the match
    const std::string last = clock->text();
    const std::string color = game->clockColor();
    // One frame more than the 4 between flips, so a blink left running would change the text or
    // the colour here.
    Frames(5, kFrame);  // a running blink would have flipped once
    EXPECT_EQ(clock->text(), last);
    EXPECT_EQ(game->clockColor(), color);
}

// A clock that starts inside its last thirty seconds still shows every second, blinking.
TEST_F(MatchFlow, AClockStartedInItsLastThirtySecondsShowsEverySecond) {
    // Starts at the first reading that blinks, in the middle of the range and at the last second
    // before the end.
    for (int start : {30, 12, 1}) {
        SCOPED_TRACE(testing::Message() << "clock " << start);
        Fresh();
        GameController::clockOverride = start;
        Stage(1);
        PlayTo(0);
        // Half a second away from the ticks, the blink has had time to write the current reading,
        // and no check falls on the frame where the reading changes.
        Frames(kFramesPerSecond / 2, kFrame);  // half a second into each reading
        // Goes through at most four readings and stops at 0: a start of 30 checks 30 to 27, a
        // start of 1 checks 1 and 0.
        for (int reading = start; reading >= std::max(start - 3, 0); --reading) {
            // Searches for the time inside the text, because the blink wraps it in a colour tag
            // that differs from moment to moment.
            EXPECT_NE(clock->text().find(GameController::ClockText(reading)), std::string::npos)
                << "shown: " << clock->text();
            Seconds(1);
        }
    }
}

// A restart from the pause menu plays the match already paid for: the bought buffs come back
// for the new stage and the strength is taken once; the next match from the menu pays again.
TEST_F(MatchFlow, ARestartKeepsTheBoughtBuffsAndTakesTheStrengthOnce) {
    tumble::BuffDataInfo reel;
    reel.type = 11;
    tumble::BuffDataInfo capsule;
    capsule.type = 5;
    setup->slotBuffs[2] = reel;
    setup->capsuleBuff = capsule;
    engine::Preferences::SetInt("MyStrength", 12);
    Stage(1);
    EXPECT_EQ(engine::Preferences::GetInt("MyStrength"), 7);
    // The player's body takes the bought buffs out of the setup at its spawn.
    setup->slotBuffs.clear();
    setup->capsuleBuff.reset();

    struct Step {
        const char* name;
        bool restart;
        size_t reels;
        bool capsuleBack;
        int strengthAfter;
    };
    const Step steps[] = {
        {"restart", true, 1, true, 7},
        {"restart again", true, 1, true, 7},
        {"a new match from the menu", false, 0, false, 2},
    };
    // The steps share one world without Fresh, so strength carries over: 12 - 5 = 7 at the first
    // start, still 7 after both restarts, then 7 - 5 = 2 for the new match.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // The click on the pause view is the one thing that marks the next stage as a restart;
        // without it the same code path counts as a new match and pays.
        if (step.restart) {
            auto* view = engine::Object::Create("Pause")->AddComponent<tumble::ReloadSceneManagerView>();
            view->onSumitClick();
        }
        // The old controller goes first, with a frame for its removal, so that the next Stage
        // starts with a single game controller.
        engine::Object::Destroy(&game->object());
        Frames(1, kFrame);
        // The pre-match screens were emptied by the first match: the new stage's setup comes
        // with nothing bought.
        setup = std::make_shared<tumble::MatchSetup>();
        Stage(1);
        EXPECT_EQ(setup->slotBuffs.size(), step.reels);
        if (step.reels) EXPECT_EQ(setup->slotBuffs.begin()->second.type, 11);
        EXPECT_EQ(setup->capsuleBuff.has_value(), step.capsuleBack);
        EXPECT_EQ(engine::Preferences::GetInt("MyStrength"), step.strengthAfter);
    }
}

TEST_F(MatchFlow, TheFallWarningComesFiveSecondsBeforeTheFallWhicheverWayTheClockRuns) {
    struct Case {
        int mode;
        int clockStart;   // the mode row's gametime
        int sceneDown;    // the reading of the fall
        int secondsToWarning;
    };
    const Case cases[] = {
        {2, 0, 60, 55},    // counting up: warned at 55, falls at 60
        {4, 0, 30, 25},    // the gear mode falls at 30 whatever the scene says
        {1, 150, 60, 85},  // counting down: warned at 65, falls at 60
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        Fresh();
        Stage(c.mode);
        // Set after Stage, because the start may write the fall time itself, as it does in the
        // gear mode.
        game->SceneDownTime = c.sceneDown;
        game->isHasTower = true;  // a tower stands until the floors fall
        const int fall = c.mode == 4 ? 30 : c.sceneDown;
        PlayTo(c.secondsToWarning - 1);
        // A reading of -1 means that no warning has been given. This is one second before it is
        // due.
        EXPECT_EQ(game->fallWarningReading(), -1);
        Seconds(1);
        // The warning lies five seconds earlier in time, which is a higher reading when the clock
        // runs down: 150 - 85 = 65 for a fall at 60. Counting up, it is 55 for a fall at 60 and 25
        // for a fall at 30.
        EXPECT_EQ(game->fallWarningReading(), c.mode == 1 ? fall + 5 : fall - 5);
        // Four seconds after the warning the floor still holds and the tower still stands; both
        // change on the fifth, when the clock reads the fall time.
        Seconds(4);
        EXPECT_FALSE(floors[0]->isFalling());
        EXPECT_TRUE(game->isHasTower);
        Seconds(1);
        EXPECT_EQ(game->gameCountDown(), fall);
        EXPECT_TRUE(floors[0]->isFalling());
        EXPECT_FALSE(game->isHasTower);
    }
}

TEST_F(MatchFlow, TheGearModeOffersAGearAtOnceAndAgainAfterEachCoolDown) {
    // The default row of mode 4 turns gears on. The start then shows the first gear before any
    // count-down, and fixes the fall at 30.
    Stage(4);
    EXPECT_EQ(game->isOpenCenterStageTimer, 0);
    EXPECT_EQ(game->SceneDownTime, 30);
    EXPECT_EQ(gears[0]->gearsShown(), 1);
    PlayTo(3);
    EXPECT_EQ(gears[0]->gearsShown(), 1);
    Frames(kFramesPerSecond / 2, kFrame);
    // Fired at 3.5 s on the match clock, so the trap re-arms at 9.5 s. At 8.5 s the switch is
    // still off, at 9.5 s it is on with no new gear yet, and the tick at 10 s shows the second
    // gear and turns the switch off again.
    gears[0]->beginCenterDown();  // a body fires the gear half-way between two ticks
    Seconds(5);
    EXPECT_EQ(gears[0]->gearsShown(), 1);
    EXPECT_FALSE(game->isOpenCenterDownSwitch);
    Seconds(1);  // map 1's floor trap re-arms 6 s after it fired; the next tick offers the next gear
    EXPECT_TRUE(game->isOpenCenterDownSwitch);
    EXPECT_EQ(gears[0]->gearsShown(), 1);
    Seconds(1);
    EXPECT_EQ(gears[0]->gearsShown(), 2);
    EXPECT_FALSE(game->isOpenCenterDownSwitch);

    // A counting-down mode with gears: the switch goes on at the threshold and off below it,
    // and the tile's fill display is there before the first tile.
    Fresh();
    // A clock of 92 reaches the threshold of 90 after two seconds. The switch is on at 90 and off
    // again at 89, and as no tile is laid, the count of gears stays 0.
    Rows({{1, 92, 0, 1, 0, 0}});
    // Registered before Stage, because the fill display has to exist as soon as the controller's
    // start has run.
    tumble::RegisterGearTemplates();
    Stage(1);
    EXPECT_NE(tumble::GearPositionController::GroundGearSlider.Get(), nullptr);
    PlayTo(2);  // 90
    EXPECT_TRUE(game->isOpenCenterDownSwitch);
    Seconds(1);  // 89
    EXPECT_FALSE(game->isOpenCenterDownSwitch);
    EXPECT_EQ(gears[0]->gearsShown(), 0);
}

TEST_F(MatchFlow, TimeUpEndsTheMatchOnceAndSavesOneSecondLater) {
    struct Case {
        int mode;
        const char* lastman;
        const char* tower;
        int eventCode;
    };
    // The counter for the tower mode and event code 7 go with mode 3; mode 1 raises neither
    // counter and is expected to send no mission event.
    const Case cases[] = {{1, "0", "0", 0}, {3, "0", "1", 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        Fresh();
        auto* events = engine::Object::Create("Events")->AddComponent<tumble::EventCenter>();
        std::vector<int> codes;
        // Collects each code in order, so the comparison at the end notices a wrong code as well
        // as one sent twice.
        events->AddEventListener(tumble::kMissionCounterEvent, [&codes](const tumble::EventArg& a, const tumble::EventArg&,
                                                              const tumble::EventArg&) { codes.push_back(std::stoi(a.ToText())); });
        GameController::clockOverride = 4;
        Stage(c.mode);
        PlayTo(3);
        EXPECT_EQ(game->gameState(), tumble::RoundState::Playing);
        Seconds(1);  // the tick that reads 0
        EXPECT_EQ(game->gameState(), tumble::RoundState::GameOver);
        EXPECT_EQ(game->gameOverReason, 1);
        // The state changes at once but the statistics do not: livetime is still 0 until the
        // bookkeeping runs a second later.
        EXPECT_EQ(Stats().GetData<int>("livetime"), 0);
        int fileWrites = 0;  // whole files written from here on
        // The hook is told the name of each file step, and returning true lets the step go ahead.
        // Counting the rename steps gives one for each whole file written.
        engine::Files::SetFaultHook([&fileWrites](std::string_view step) {
            fileWrites += step == "rename";
            return true;
        });
        // Another end within the second changes nothing.
        game->GameOver(2);
        Frames(kFramesPerSecond / 2, kFrame);
        EXPECT_EQ(Stats().GetData<int>("livetime"), 0);
        EXPECT_EQ(game->gameOverReason, 1);
        Frames(kFramesPerSecond / 2, kFrame);
        // The four seconds on the clock are the time lived. The second after the end is not added.
        EXPECT_EQ(Stats().GetData<int>("livetime"), 4);
        EXPECT_TRUE(floors[0]->isClosed());
        // A late end or a second bookkeeping call saves nothing more.
        game->GameOver(1);
        game->closeGameRestPanel();
        Seconds(2);
        EXPECT_EQ(game->gameCountDown(), 0);
        // The statistics and the preferences (the mode marked as played), each written once.
        EXPECT_EQ(fileWrites, 2);
        // Removed before Saved reopens the manager, so that nothing more is counted, and before
        // fileWrites, which the hook holds by reference, goes out of scope.
        engine::Files::SetFaultHook({});
        EXPECT_EQ(Saved("livetime"), "4");
        EXPECT_EQ(Stats().GetData<std::string>("lastmangamecount"), c.lastman);
        EXPECT_EQ(Stats().GetData<std::string>("towergamecount"), c.tower);
        EXPECT_EQ(codes, c.eventCode ? std::vector<int>{c.eventCode} : std::vector<int>{});
    }
}

TEST_F(MatchFlow, TheEndRecordsTheTimePlayedThePlaceAndThePerModeCount) {
    struct Case {
        int mode;
        int secondsPlayed;
        const char* lastman;
        const char* tower;
    };
    // Mode 2 raises the first counter and mode 3 the second, by one each; modes 1 and 4 raise
    // neither. The seconds differ from case to case, so a value left over from another case would
    // not pass.
    const Case cases[] = {{1, 10, "0", "0"}, {2, 12, "1", "0"}, {3, 7, "0", "1"}, {4, 9, "0", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        Fresh();
        engine::Preferences::SetInt("cacheMap", 1);
        engine::Preferences::SetInt("VideoTimes", 3);
        Stage(c.mode);
        // The score panel is created under the canvas that the controller was given and with the
        // game panel's name, before the match ends, so that the bookkeeping has rows to rank.
        engine::Object* board = engine::ui::CreateUiObject(tumble::names::kGamePanel, &game->canvas->transform());
        auto* scores = board->AddComponent<tumble::PlayerScoreController>();
        scores->markList = tumble::ScoreBoard::Build(board->transform());
        scores->createScoreManager("Pip", 2, false, 4);
        // The bots' numbers are 1, 5, 3 and 4 against Pip's 2, so no two rows tie and the order is
        // definite.
        for (int b = 0; b < 4; ++b) scores->createScoreManager("B" + std::to_string(b), b == 1 ? 5 : b + 1, true, b);
        PlayTo(c.secondsPlayed);
        game->GameOver(2);
        Seconds(1);
        EXPECT_EQ(game->roundPlayerDataInfo.livetime, c.secondsPlayed);
        EXPECT_EQ(Saved("livetime"), std::to_string(c.secondsPlayed));
        EXPECT_EQ(Stats().GetData<std::string>("advert"), "3");
        // One character means that exactly one place was recorded: a single digit, with five rows
        // on the board.
        EXPECT_EQ(Stats().GetData<std::string>("ranks").size(), 1u);
        EXPECT_EQ(Stats().GetData<std::string>("lastmangamecount"), c.lastman);
        EXPECT_EQ(Stats().GetData<std::string>("towergamecount"), c.tower);
        // Ending a match moves the stored map on from 1 to 2 in each of these modes.
        EXPECT_EQ(engine::Preferences::GetInt("cacheMap"), 2);
    }
}

// The match makes the same result whoever records it; the lobby's records write the place,
// the next map and the streak, and the stand-in of a stage without the lobby writes nothing.
TEST_F(MatchFlow, TheResultIsHandedToTheRecorderAndOnlyTheLobbysWritesTheSave) {
    tumble::MatchRecorder* const lobby = &records;
    for (tumble::MatchRecorder* recorder : {lobby, &tumble::MatchRecorder::NoLobby()}) {
        const bool recorded = recorder == lobby;
        SCOPED_TRACE(recorded ? "the lobby's records" : "the stand-in");
        Fresh();
        engine::Preferences::SetInt("cacheMap", 1);
        Stage(2);
        // Stage always builds the context with the lobby's records, so the recorder is exchanged
        // afterwards, well before the result is handed over.
        game->context->setRecorder(recorder);
        engine::Object* board = engine::ui::CreateUiObject(tumble::names::kGamePanel, &game->canvas->transform());
        auto* scores = board->AddComponent<tumble::PlayerScoreController>();
        scores->markList = tumble::ScoreBoard::Build(board->transform());
        scores->createScoreManager("Pip", 2, false, 4);
        for (int b = 0; b < 4; ++b) scores->createScoreManager("B" + std::to_string(b), b == 1 ? 5 : b + 1, true, b);
        PlayTo(9);
        int fileWrites = 0;  // whole files written from the end on
        engine::Files::SetFaultHook([&fileWrites](std::string_view step) {
            fileWrites += step == "rename";
            return true;
        });
        game->GameOver(2);
        Seconds(4);  // the bookkeeping, then the rest panel shows the place
        // Taken off before the calls to Saved, so that fileWrites holds just what the end of the
        // match wrote.
        engine::Files::SetFaultHook({});

        const tumble::MatchResult& result = game->context->result;
        EXPECT_EQ(result.mode, 2);
        EXPECT_EQ(result.timeAlive, 9);
        ASSERT_EQ(result.order.size(), 5u);
        // Places count from 1. Without a place the index place - 1 below would lie outside the
        // order, so the test stops here.
        ASSERT_GE(result.place, 1);
        const std::string place = std::to_string(result.place);
        EXPECT_TRUE(result.order[static_cast<size_t>(result.place - 1)].isPlayer);
        EXPECT_EQ(result.order[static_cast<size_t>(result.place - 1)].name, "Pip");
        EXPECT_EQ(result.counters.livetime, 9);
        // The result checked above is the same for both recorders; from here on only the lobby's
        // may leave traces. With the other one no file is written at all, the saved fields keep
        // their empty values and the stored map stays 1.
        EXPECT_EQ(fileWrites > 0, recorded);
        EXPECT_EQ(Saved("livetime"), recorded ? "9" : "0");
        EXPECT_EQ(Saved("ranks"), recorded ? place : "");
        EXPECT_EQ(Saved("lastmanranks"), recorded ? place : "");
        EXPECT_EQ(Saved("wincount"), recorded ? "1" : "0");
        EXPECT_EQ(Saved("lastmangamecount"), recorded ? "1" : "0");
        EXPECT_EQ(engine::Preferences::GetInt("cacheMap"), recorded ? 2 : 1);
        EXPECT_EQ(engine::Preferences::HasKey("ChickenModeWinCountStr"), recorded);
    }
}

TEST_F(MatchFlow, GameOverStaysForEveryLaterWriterOfTheState) {
    Stage(1);
    PlayTo(1);
    game->updateGameState(tumble::RoundState::StickyDrag);
    game->GameOver(2);
    // Reaches the round through the match links instead of updateGameState, so this second way of
    // writing the state has to respect the end as well.
    testutil::LiveMatchLinks().round().endStickyDrag();  // a sticky ball dies
    EXPECT_EQ(game->gameState(), tumble::RoundState::GameOver);
    using tumble::RoundState;
    for (RoundState state : {RoundState::Playing, RoundState::PlayerTower, RoundState::BotTower, RoundState::BeforeReady,
                             RoundState::Ready, RoundState::StickyDrag}) {
        game->updateGameState(state);  // the tower's leave, a bot mounting, ...
        EXPECT_EQ(game->gameState(), RoundState::GameOver) << static_cast<int>(state);
    }
    // Runs past the bookkeeping, which must not move the state on either.
    Seconds(2);
    EXPECT_EQ(game->gameState(), tumble::RoundState::GameOver);
}

TEST_F(MatchFlow, OnlyTheTowerStateSwapsToTheTowerCamera) {
    Stage(1);
    engine::Object* own = engine::Object::Create("HumanCamera");
    game->humanCamera = own->AddComponent<engine::Camera>();
    game->playerCamera = engine::Object::Create("PlayerCamera");
    auto* second = game->playerCamera->AddComponent<engine::Camera>();
    using tumble::RoundState;
    // BotTower follows PlayerTower directly, so the cameras have to swap back when the next state
    // is another tower state and not just when play resumes.
    for (RoundState state :
         {RoundState::Playing, RoundState::PlayerTower, RoundState::BotTower, RoundState::StickyDrag, RoundState::Playing}) {
        game->updateGameState(state);
        EXPECT_EQ(game->humanCamera->enabled(), state != RoundState::PlayerTower) << static_cast<int>(state);
        EXPECT_EQ(second->enabled(), state == RoundState::PlayerTower) << static_cast<int>(state);
    }
}

TEST_F(MatchFlow, ObjectIdsCountUpFromAboveTenThousandInEveryScene) {
    Stage(1);
    EXPECT_EQ(game->CreateObjectID(), 10001);
    EXPECT_EQ(game->CreateObjectID(), 10002);
    // The counter belongs to the controller and not to the class: a second controller starts at
    // 10001 again although the first has already given out 10002.
    auto* next = engine::Object::Create("NextScene")->AddComponent<GameController>();
    EXPECT_EQ(next->CreateObjectID(), 10001);
}

TEST_F(MatchFlow, PausesNest) {
    Stage(1);
    PlayTo(0);
    // Pauses are counted, so after two pauses and one resume the time scale is still 0, and only
    // the second resume sets it back to 1.
    game->isGamePause(true);
    game->isGamePause(true);
    game->isGamePause(false);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Seconds(3);
    EXPECT_EQ(clock->text(), "02:30");  // a time scale of 0 halts the clock
    game->isGamePause(false);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The count stops at 0. If it went to -1, the next pause would only bring it back to 0 and
    // would not halt the game.
    game->isGamePause(false);  // one resume too many keeps the game running
    EXPECT_EQ(game->pauseCount(), 0);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    Seconds(1);
    EXPECT_EQ(clock->text(), "02:29");
    // A match left while paused does not freeze what comes next.
    game->isGamePause(true);
    // Destroying the controller gives the time scale back, even though one pause was still open.
    engine::Object::Destroy(&game->object());
    Frames(1, kFrame);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(MatchFlow, TheThrowWithoutABallDoesNotThrow) {
    tumble::BodyScene scene = tumble::BodyScene::Create();
    Stage(1);
    game->setMainPlayer(*scene.root);
    struct Case {
        const char* name;
        int fireType;
        int balls;
        int thrown;  // throws counted in the statistics and the match record
    };
    // FireType 1 throws from the body and needs a ball. Type 2 goes to the tower, which nobody
    // mans here, and type 3 is not known; neither counts as a throw even with a ball in hand.
    const Case cases[] = {{"no ball", 1, 0, 0}, {"one ball", 1, 1, 1}, {"tower", 2, 1, 0}, {"unknown", 3, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->FireType = c.fireType;
        // The body and the statistics carry over between the cases, so each case measures the
        // change and not the total.
        const int before = Stats().GetData<int>("throwandfirecount");
        const int matchBefore = game->roundPlayerDataInfo.bestthrowandfirecount;
        // Tops the body up to the number the case needs and is skipped when it already holds as
        // many, so the amount added is positive.
        if (c.balls > scene.body->bulletCount()) scene.body->AddBulletCount(c.balls - scene.body->bulletCount(), 0, -1);
        game->MainPlayerThrow();
        EXPECT_EQ(Stats().GetData<int>("throwandfirecount") - before, c.thrown);
        EXPECT_EQ(game->roundPlayerDataInfo.bestthrowandfirecount - matchBefore, c.thrown);
    }
}

TEST_F(MatchFlow, TheTowerFiresOnlyWhenItCanAndIsManned) {
    Stage(3);
    game->FireType = 2;
    struct Case {
        bool canFire;
        bool manned;
        int shots;
    };
    int shots = 0;
    // Each of the first two cases lacks one of the two conditions, and the third has both. The
    // tower's count runs on through the loop, so it is compared with a running sum: 0, 0, 1.
    for (const Case& c : {Case{false, true, 0}, Case{true, false, 0}, Case{true, true, 1}}) {
        tower->canFire = c.canFire;
        // Clears the gunner of the case before, so that an unmanned case has neither a gunner, a
        // held copy nor the main-player flag.
        tower->holdPlayer.Reset();
        tower->selfPlayer.Reset();
        tower->isMain = c.manned;
        if (c.manned) {
            tower->holdPlayer = engine::Object::Create("gunner copy");
            tower->selfPlayer = engine::Object::Create("gunner");
        }
        game->MainPlayerThrow();
        shots += c.shots;
        EXPECT_EQ(tower->shots(), shots);
    }
}

TEST_F(MatchFlow, TakingTheStagePropArmsItAndTheCarrierPassesThroughTheStage) {
    tumble::BodyScene scene = tumble::BodyScene::Create();
    Stage(1);
    game->setMainPlayer(*scene.root);
    engine::Object* stage = engine::Object::Create("StageBlock");
    auto* stageCollider = stage->AddComponent<engine::BoxCollider>();
    game->stage = stage;
    engine::Object* prop = engine::Object::Create("Bomb");
    auto* propCollider = prop->AddComponent<engine::BoxCollider>();
    // The collider is off and the object inactive to begin with, so taking the prop has to switch
    // on both.
    propCollider->SetEnabled(false);
    auto* bomb = prop->AddComponent<tumble::StagePropController>();
    prop->SetActive(false);
    game->stageProp = prop;
    std::vector<engine::Collider*> bodyColliders = scene.ball->GetComponentsInChildren<engine::Collider>(true);
    // With no colliders the two loops below would pass without checking anything.
    ASSERT_FALSE(bodyColliders.empty());

    game->UserStageProp();
    EXPECT_TRUE(prop->activeSelf());
    EXPECT_TRUE(propCollider->enabled());
    EXPECT_TRUE(bomb->useStageProp);
    EXPECT_TRUE(bomb->isUsePropBool);
    EXPECT_EQ(GameController::playerHandStatus, 3);
    // The collision is ignored pair by pair: each of the body's colliders against the stage block.
    // The call with false further down has to lift it for the same pairs.
    for (engine::Collider* c : bodyColliders) EXPECT_TRUE(engine::Physics::GetIgnoreCollision(c, stageCollider));
    game->closeItemCollider(*scene.body, false);
    for (engine::Collider* c : bodyColliders) EXPECT_FALSE(engine::Physics::GetIgnoreCollision(c, stageCollider));
}

TEST_F(MatchFlow, TheTipPanelsGiveTheCamerasBackAndTheReloadGoesToTheMenu) {
    Stage(1);
    constexpr int kMenuStandIn = 901;
    // Static, so that the scene callback can reach it without a capture. It is reset by hand
    // because it keeps its value when the test runs again in the same process.
    static int menuLoads;
    menuLoads = 0;
    engine::SceneManager::Register(kMenuStandIn, "MatchFlowMenu", [] { ++menuLoads; });
    // Points the controller at the scene registered above, so a reload is merely counted and no
    // real menu is built.
    GameController::setSceneIndex(kMenuStandIn);
    engine::Object* role = engine::Object::Create("Player");
    auto* camera = engine::Object::Create("Camera", &role->transform())->AddComponent<tumble::RoleCameraController>();
    game->player = role;
    game->cancelTipPanel = engine::Object::Create("Cancel");
    game->reloadTipPanel = engine::Object::Create("Reload");
    struct Case {
        const char* name;
        std::function<void(GameController&)> handler;
        engine::Object* panel;
        int loads;
    };
    const Case cases[] = {
        {"cancel declined", [](GameController& g) { g.onCancelUnConfirm(); }, game->cancelTipPanel.Get(), 0},
        {"reload declined", [](GameController& g) { g.onReloadUnConfirm(); }, game->reloadTipPanel.Get(), 0},
        {"reload confirmed", [](GameController& g) { g.onReloadConfirm(); }, game->reloadTipPanel.Get(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins with its panel open and the camera off, since the handler before it
        // closed the one and switched on the other.
        c.panel->SetActive(true);
        camera->SetEnabled(false);
        c.handler(*game);
        EXPECT_FALSE(c.panel->activeSelf());
        EXPECT_TRUE(camera->enabled());
        // The scene is loaded by the end of the next frame, so the count is read after it. The
        // cases share the counter, which stays 0 until the confirmed reload.
        Frames(1, kFrame);
        EXPECT_EQ(menuLoads, c.loads);
    }
}

TEST_F(MatchFlow, AfterTheEndThePlayersBodyIsGoneAndTheCamerasAreOff) {
    tumble::BodyScene scene = tumble::BodyScene::Create();
    Stage(2);
    game->setMainPlayer(*scene.root);
    engine::Object* own = engine::Object::Create("HumanCamera");
    game->humanCamera = own->AddComponent<engine::Camera>();
    game->playerCamera = engine::Object::Create("PlayerCamera");
    PlayTo(1);
    // Gives the body a direction to walk in, so that the zero found after the end shows it was
    // cleared.
    scene.body->targetDirection = engine::Vector3(1.0f, 0.0f, 0.0f);
    game->GameOver(1);
    // Hiding the body and switching the cameras off belong to the bookkeeping, so the test waits
    // out that second.
    Seconds(1);
    EXPECT_FALSE(scene.ball->activeSelf());
    EXPECT_EQ(scene.body->targetDirection, engine::Vector3(0.0f));
    EXPECT_EQ(scene.body->state, tumble::Body::RoleState::Idle);
    EXPECT_FALSE(own->activeSelf());
    EXPECT_FALSE(game->playerCamera->activeSelf());
}

TEST_F(MatchFlow, TheReadyStartShowsTheFirstFiveBoardRows) {
    Stage(1);
    // One row more than the five shown, and each hidden to begin with, so the sixth proves that
    // the limit holds.
    for (int i = 0; i < 6; ++i) {
        game->markList.emplace_back(engine::Object::Create("row" + std::to_string(i)));
        game->markList.back()->SetActive(false);
    }
    game->BeginGames();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(game->markList[i]->activeSelf(), i < 5) << i;
}

#ifndef NDEBUG
// Debug builds only: the debug keys, which need a Control key held.
TEST_F(MatchFlow, DebugKeysNeedControlAndTheirPausesNestWithTheOthers) {
    Stage(1);
    game->reloadTipPanel = engine::Object::Create("Reload");
    game->cancelTipPanel = engine::Object::Create("Cancel");
    game->reloadTipPanel->SetActive(false);
    game->cancelTipPanel->SetActive(false);
    PlayTo(0);
    // Presses a key for one frame and releases it in the next, so that a second press of the same
    // key counts as new. NewFrame comes before each injection because it begins a new input frame,
    // which the injected keys then belong to.
    auto press = [this](engine::KeyCode key, bool control) {
        engine::Input::NewFrame();
        if (control) engine::Input::InjectKey(engine::KeyCode::LeftControl, true);
        engine::Input::InjectKey(key, true);
        Frames(1, kFrame);
        engine::Input::NewFrame();
        engine::Input::InjectKey(key, false);
        if (control) engine::Input::InjectKey(engine::KeyCode::LeftControl, false);
        Frames(1, kFrame);
    };
    // Without Control the key does nothing: the panel stays hidden and time runs on.
    press(engine::KeyCode::B, false);
    EXPECT_FALSE(game->reloadTipPanel->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    press(engine::KeyCode::B, true);
    EXPECT_TRUE(game->reloadTipPanel->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The panel's pause and this one make two. Closing the panel with B takes back just its own,
    // so time stays halted until the other view resumes as well.
    game->isGamePause(true);  // another view pauses too
    press(engine::KeyCode::B, true);
    EXPECT_FALSE(game->reloadTipPanel->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    game->isGamePause(false);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    press(engine::KeyCode::Q, true);
    EXPECT_TRUE(game->cancelTipPanel->activeSelf());
    // Opening the reload panel closes the cancel panel, so the two are not shown together.
    press(engine::KeyCode::R, true);
    EXPECT_FALSE(game->cancelTipPanel->activeSelf());
    EXPECT_TRUE(game->reloadTipPanel->activeSelf());
}
#endif

}  // namespace
