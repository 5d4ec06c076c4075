// The headless match runner as a later bot brain sees it: the driver is handed each match and
// every step of it, and a match whose statistics do not reach the disk does not count as ended.
#include <functional>
#include <string>
#include <string_view>

#include "TestWorld.h"
#include "engine/Files.h"
#include "engine/Time.h"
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
        stepsOutsideMatch += &game != current || game.gameState() == 4;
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
    settings.seed = 7;
    settings.matches = 2;
    const auto outcomes = tumble::RunHeadlessMatches(settings, driver);
    ASSERT_EQ(outcomes.size(), 2u);
    for (const tumble::MatchOutcome& m : outcomes) {
        EXPECT_TRUE(m.ended) << m.reason;
        ASSERT_EQ(m.characters.size(), 1u);
        EXPECT_EQ(m.characters[0].place, 1);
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

TEST_F(HeadlessMatch, NoMatchKeepsTheSoundsOfTheMatchesBefore) {
    // Nothing hears a headless run: the recording backend's list must not grow with every match
    // of a long run of matches.
    RecordingDriver driver;
    float lastStepOfFirstMatch = -1.0f;
    size_t soundsOfFirstMatch = 0;
    size_t olderSoundsAtSecondMatch = 0;
    driver.onStep = [&] {
        if (driver.begins != 1) return;
        lastStepOfFirstMatch = engine::Time::time();
        soundsOfFirstMatch = engine::Audio::Recorded().size();
    };
    driver.onBegin = [&] {
        if (driver.begins != 2) return;
        for (const engine::AudioRecord& r : engine::Audio::Recorded())
            olderSoundsAtSecondMatch += r.time < lastStepOfFirstMatch ? 1 : 0;
    };
    tumble::HeadlessMatchSettings settings;
    settings.mode = 1;
    settings.matches = 2;
    const auto outcomes = tumble::RunHeadlessMatches(settings, driver);
    ASSERT_EQ(outcomes.size(), 2u);
    ASSERT_GT(soundsOfFirstMatch, 0u) << "the first match played no sound to forget";
    EXPECT_EQ(olderSoundsAtSecondMatch, 0u);
}

}  // namespace
