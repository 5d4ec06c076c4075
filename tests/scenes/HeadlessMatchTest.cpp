// The headless match runner as a later bot brain sees it: the driver is handed each match and
// every step of it, and a match whose statistics do not reach the disk does not count as ended.
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "TestWorld.h"
#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Files.h"
#include "engine/World.h"
#include "engine/audio/Audio.h"
#include "match/GameController.h"
#include "scenes/HeadlessMatch.h"

namespace {

using tumble::GameController;

/// Records what the runner hands it; `onBegin` runs at each match's start.
class RecordingDriver : public tumble::PlayerDriver {
public:
    void BeginMatch(GameController& game) override {
        ++begins;
        current = &game;
        if (onBegin) onBegin();
    }
    void Step(GameController& game, float dt) override {
        ++steps;
        stepsOutsideMatch += &game != current || game.gameState() == tumble::RoundState::GameOver;
        oddSteps += dt != 0.02f;
        if (onStep) onStep();
    }
    int begins = 0;
    int steps = 0;
    int stepsOutsideMatch = 0;  ///< steps on another match's controller or after the game over
    int oddSteps = 0;           ///< steps of another length than the fixed step
    GameController* current = nullptr;
    std::function<void()> onBegin;
    std::function<void()> onStep;
};

class HeadlessMatch : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        GameController::clockOverride = 3;
    }
    void TearDown() override {
        GameController::clockOverride = -1;
        TestWorld::TearDown();
    }
};

TEST_F(HeadlessMatch, TheDriverGetsEachMatchAndOnlyItsSteps) {
    RecordingDriver driver;
    tumble::HeadlessMatchSettings settings;
    settings.mode = 1;
    settings.seed = 3;  // nobody falls in these three seconds, so every record keeps its lives
    settings.matches = 2;
    const auto outcomes = tumble::RunHeadlessMatches(settings, driver);
    ASSERT_EQ(outcomes.size(), 2u);
    for (const tumble::MatchOutcome& m : outcomes) {
        EXPECT_TRUE(m.ended) << m.reason;
        // The player and the four bots, each in a place of its own.
        ASSERT_EQ(m.characters.size(), 5u);
        std::vector<int> places;
        for (const auto& c : m.characters) {
            places.push_back(c.place);
            EXPECT_EQ(c.lives, 99) << c.name << ": every record is found, each with mode 1's lives";
        }
        std::sort(places.begin(), places.end());
        EXPECT_EQ(places, (std::vector<int>{1, 2, 3, 4, 5}));
    }
    EXPECT_EQ(driver.begins, 2);
    // Drop-in, count-down and three seconds of clock each: a few hundred steps per match.
    EXPECT_GT(driver.steps, 2 * 300);
    EXPECT_EQ(driver.stepsOutsideMatch, 0);
    EXPECT_EQ(driver.oddSteps, 0);
}

TEST_F(HeadlessMatch, AMatchWhoseStatisticsAreNotSavedDoesNotEnd) {
    RecordingDriver driver;
    // From the match's start on, no file can be renamed into place: the statistics stay as they were.
    driver.onBegin = [] { engine::Files::SetFaultHook([](std::string_view step) { return step != "rename"; }); };
    tumble::HeadlessMatchSettings settings;
    settings.mode = 1;
    settings.matches = 2;
    const auto outcomes = tumble::RunHeadlessMatches(settings, driver);
    ASSERT_EQ(outcomes.size(), 1u) << "the run stops at the first match that did not end";
    EXPECT_FALSE(outcomes[0].ended);
    EXPECT_NE(outcomes[0].reason.find("the statistics were not saved"), std::string::npos) << outcomes[0].reason;
    EXPECT_EQ(outcomes[0].clock, 0) << "the match itself ran out its clock";
}

TEST_F(HeadlessMatch, NoFrameKeepsTheSoundsOfTheFramesBefore) {
    // Nothing hears a headless run: the recording backend's list must not grow with every sound
    // of a long match or a long run of matches. Sounds are played inside the frames (seen by a
    // hook at each frame's end); by the next step they are gone.
    RecordingDriver driver;
    size_t framesWithSounds = 0, soundsKeptToAStep = 0;
    driver.onBegin = [&] {
        if (driver.begins == 1)
            engine::World::AddLateHook([&] { framesWithSounds += engine::Audio::Recorded().empty() ? 0 : 1; });
    };
    driver.onStep = [&] { soundsKeptToAStep += engine::Audio::Recorded().size(); };
    tumble::HeadlessMatchSettings settings;
    settings.mode = 1;
    settings.matches = 2;
    const auto outcomes = tumble::RunHeadlessMatches(settings, driver);
    ASSERT_EQ(outcomes.size(), 2u);
    ASSERT_GT(framesWithSounds, 0u) << "the matches played no sound to forget";
    EXPECT_EQ(soundsKeptToAStep, 0u);
}

TEST_F(HeadlessMatch, TheSameSeededMatchPlaysTheSameTwiceInOneProcess) {
    // What one test leaves behind must not reach the next: between the two plays the process
    // goes through exactly what lies between two tests, after a stand-in for one of the game's
    // own templates (a landing puff, whose particles draw from the game's random numbers when
    // made) was put in its place, as a test of the puff does.
    tumble::HeadlessMatchSettings settings;
    settings.mode = 4;
    settings.seed = 3;
    settings.matches = 2;
    const auto play = [&] {
        tumble::IdleDriver driver;
        std::vector<std::string> lines;
        for (tumble::MatchOutcome& m : tumble::RunHeadlessMatches(settings, driver)) {
            EXPECT_TRUE(m.ended) << m.reason;
            // The figures of the run itself (wall time, memory) differ from run to run.
            m.wallSeconds = m.rssMB = m.peakRssMB = 0;
            lines.push_back(m.Json());
        }
        return lines;
    };
    const std::vector<std::string> first = play();
    ASSERT_EQ(first.size(), 2u);

    engine::Assets::RegisterTemplate(tumble::names::kBallSmokeTemplate, [](engine::Object&) {});
    TearDown();
    std::filesystem::remove_all(saveDir());
    std::filesystem::create_directories(saveDir());
    SetUp();
    EXPECT_EQ(play(), first);
}

}  // namespace
