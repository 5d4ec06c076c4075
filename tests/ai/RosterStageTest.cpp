#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "ai/AIBody.h"
#include "ai/AILogic.h"
#include "ai/AIRole.h"
#include "ai/AIStartGame.h"
#include "characters/Body.h"
#include "characters/GameConstants.h"
#include "core/ClassStatics.h"
#include "core/Names.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "match/BallInfo.h"
#include "match/CatchManager.h"
#include "match/GameController.h"
#include "match/PlayerScore.h"
#include "match/PlayerScoreController.h"
#include "scenes/MatchChoices.h"
#include "scenes/Scenes.h"

namespace {

using tumble::GameConstants;

class RosterOnStage : public testutil::TestWorld {};

// The real stage: the player and four bots drop in on their own slots and all five stand on the
// rings, none wedged under another.
TEST_F(RosterOnStage, FourBotsOnTheirOwnSlotsLandAndStandBesideThePlayer) {
    tumble::RegisterGameScenes();
    for (uint64_t seed : {3u, 10u, 21u}) {
        SCOPED_TRACE(seed);
        engine::World::Reset();
        tumble::ClassStatics::ResetAll();
        engine::Preferences::DeleteAll();
        tumble::SetMatchSeed(seed);
        engine::Preferences::SetInt("PlayerGame1", 1);
        engine::SceneManager::LoadSceneImmediate(tumble::names::kStage1Index);
        for (int i = 0; i < 50 && !(tumble::GameController::Instance && tumble::GameController::Instance->player); ++i)
            Frames(1, 0.02f);
        const tumble::GameController* game = tumble::GameController::Instance.Get();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(game->player.Get(), nullptr);
        const tumble::AILogic* roster = tumble::AILogic::Instance.Get();
        ASSERT_NE(roster, nullptr);
        ASSERT_EQ(roster->players.size(), 4u);
        ASSERT_NE(tumble::AIStartGame::Instance.Get(), nullptr);
        EXPECT_TRUE(tumble::AIStartGame::Instance->HasSpawnPoints()) << "the stage gives the bots their spawn points";
        Frames(500, 0.02f);

        std::vector<int> slots;
        for (const auto& entry : tumble::PlayerScoreController::scoreList) slots.push_back(entry->pIndex);
        std::sort(slots.begin(), slots.end());
        EXPECT_EQ(slots, (std::vector<int>{1, 2, 3, 4, 5}));

        const tumble::Body* player = game->player->GetComponentInChildren<tumble::Body>();
        ASSERT_NE(player, nullptr);
        EXPECT_GT(player->transform().position().y, 0.0f) << "the player is not pushed under the floor";
        for (size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const tumble::AIRole* role = roster->players[i].Get();
            const tumble::AIBody* body = role ? role->human.Get() : nullptr;
            ASSERT_NE(body, nullptr);
            const engine::Vector3 at = body->transform().position();
            EXPECT_GT(at.y, 0.0f);
            EXPECT_LT(at.y, 1.5f);
            EXPECT_LT(std::abs(at.x), 12.0f);
            EXPECT_LT(std::abs(at.z), 12.0f);
            EXPECT_TRUE(body->isStandUp);
            EXPECT_NE(body->state, GameConstants::RoleState::Fall);
            EXPECT_NE(body->state, GameConstants::RoleState::Dead);
        }
    }
}

// Once the match runs the bots go for the magic boxes, which stand on the floor within reach,
// and take balls from them.
TEST_F(RosterOnStage, BotsFetchBallsFromBoxesStandingOnTheFloor) {
    tumble::RegisterGameScenes();
    tumble::SetMatchSeed(10);
    engine::Preferences::SetInt("PlayerGame1", 1);
    engine::SceneManager::LoadSceneImmediate(tumble::names::kStage1Index);
    for (int i = 0; i < 50 && !(tumble::GameController::Instance && tumble::GameController::Instance->player); ++i)
        Frames(1, 0.02f);
    const tumble::CatchManager* boxes = tumble::CatchManager::instance.Get();
    ASSERT_NE(boxes, nullptr);
    ASSERT_FALSE(boxes->catchList.empty());
    for (const auto& handle : boxes->catchList) {
        const tumble::BallInfo* touch = handle.Get();
        ASSERT_NE(touch, nullptr);
        EXPECT_LT(touch->transform().position().y, 1.0f) << "a box stands on the floor";
    }
    const auto botHoldsABall = [] {
        for (const auto& h : tumble::AIBody::all)
            if (const tumble::AIBody* b = h.Get(); b && b->bulletCount() > 0) return true;
        return false;
    };
    // Drop-in, count-down, then half a minute of play at most.
    for (int i = 0; i < 40 * 50 && !botHoldsABall(); ++i) Frames(1, 0.02f);
    EXPECT_TRUE(botHoldsABall());
}

}  // namespace
