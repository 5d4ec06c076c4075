#include <gtest/gtest.h>

#include "TestWorld.h"
#include "characters/GameConstants.h"
#include "characters/Main.h"
#include "characters/MatchLinks.h"
#include "characters/ReplayRecorderGate.h"
#include "core/MyReplayRecorder.h"
#include "engine/Object.h"
#include "match/Logic.h"
#include "match/LiveMatchSide.h"

namespace {

using tumble::ReplayGate;
using GameState = tumble::GameConstants::GameState;

class ReplayGateTest : public testutil::TestWorld {};

// The recorder acts only with a character templates copy in the scene, and aborts outside the
// player spawner's playing phase; a scene without a match never plays.
TEST_F(ReplayGateTest, FollowsTheTemplatesCopyAndThePlayingPhase) {
    const tumble::MatchLinks links = testutil::LiveMatchLinks();  // keeps the side for the case
    const tumble::MatchRound& round = links.round();
    tumble::Logic::gameState = GameState::Playing;
    EXPECT_EQ(tumble::MatchReplayGate(round), ReplayGate::NoMatch);
    engine::Object::Create("Main")->AddComponent<tumble::Main>();
    EXPECT_EQ(tumble::MatchReplayGate(round), ReplayGate::Playing);
    EXPECT_EQ(tumble::MatchReplayGate(tumble::MatchLinks::NoMatch().round()), ReplayGate::NotPlaying);
    tumble::Logic::gameState = GameState::Loading;
    EXPECT_EQ(tumble::MatchReplayGate(round), ReplayGate::NotPlaying);
}

}  // namespace
