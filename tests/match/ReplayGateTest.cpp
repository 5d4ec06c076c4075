#include <gtest/gtest.h>

#include "TestWorld.h"
#include "characters/GameConstants.h"
#include "characters/Main.h"
#include "characters/ReplayRecorderGate.h"
#include "core/MyReplayRecorder.h"
#include "engine/Object.h"
#include "match/Logic.h"

namespace {

using tumble::ReplayGate;
using GameState = tumble::GameConstants::GameState;

class ReplayGateTest : public testutil::TestWorld {};

// The recorder acts only with a character templates copy in the scene, and aborts outside the
// player spawner's playing phase.
TEST_F(ReplayGateTest, FollowsTheTemplatesCopyAndThePlayingPhase) {
    tumble::Logic::gameState = GameState::Playing;
    EXPECT_EQ(tumble::MatchReplayGate(), ReplayGate::NoMatch);
    engine::Object::Create("Main")->AddComponent<tumble::Main>();
    EXPECT_EQ(tumble::MatchReplayGate(), ReplayGate::Playing);
    tumble::Logic::gameState = GameState::Loading;
    EXPECT_EQ(tumble::MatchReplayGate(), ReplayGate::NotPlaying);
}

}  // namespace
