// After every knock-down in a match the player's character stands again and takes input within
// a few seconds, wherever it fell: on the floor, into a trap ring's hole, off the stage.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "characters/Body.h"
#include "match/GameController.h"
#include "scenes/BrainDriver.h"

namespace {

/// The player's character played by the standard brain, timing every stretch with its input off.
class InputOffWatch : public tumble::BrainDriver {
public:
    void Step(tumble::GameController& game, float dt) override {
        BrainDriver::Step(game, dt);
        const tumble::Body* body = tumble::Body::all.empty() ? nullptr : tumble::Body::all.front().Get();
        if (!body || game.gameState() == tumble::RoundState::GameOver) return;
        off = body->disableInput ? off + dt : 0.0f;
        if (off > longest) {
            longest = off;
            stateThen = static_cast<int>(body->state);
            heightThen = body->transform().position().y;
        }
    }
    float off = 0.0f;      ///< s the input has been off so far
    float longest = 0.0f;  ///< s of the longest stretch
    int stateThen = -1;
    float heightThen = 0.0f;
};

class KnockDownRecovery : public testutil::TestWorld, public testing::WithParamInterface<int> {};

// Landing 1 s unconscious, 1 s to the stand-up, input 1 s after the first idle: 3 s, with room
// for a body that rolls a little before it comes to rest. Seed 4 drops the player into a trap
// ring's hole just before the ring comes back.
TEST_P(KnockDownRecovery, InputComesBackAfterEveryKnockDownInAGearMatch) {
    InputOffWatch watch;
    tumble::HeadlessMatchSettings settings;
    settings.mode = 4;
    settings.seed = static_cast<uint64_t>(GetParam());
    settings.matchLimitSeconds = 120.0f;
    tumble::RunHeadlessMatches(settings, watch);
    EXPECT_LE(watch.longest, 5.0f) << "input off for " << watch.longest << " s, in state " << watch.stateThen
                                   << " at height " << watch.heightThen;
}

INSTANTIATE_TEST_SUITE_P(Seeds, KnockDownRecovery, testing::Values(1, 3, 4, 10, 32, 39));

}  // namespace
