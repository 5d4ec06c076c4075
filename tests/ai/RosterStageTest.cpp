#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "ai/AIBody.h"
#include "ai/AIBodyController.h"
#include "ai/AILogic.h"
#include "ai/AIRole.h"
#include "ai/AIStartGame.h"
#include "characters/Body.h"
#include "characters/GameConstants.h"
#include "characters/PlayerInfo.h"
#include "characters/Ragdoll.h"
#include "core/ClassStatics.h"
#include "core/Names.h"
#include "core/ParabolaPath.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "match/BallInfo.h"
#include "match/CatchController.h"
#include "match/CatchManager.h"
#include "match/GameController.h"
#include "match/PlayerScore.h"
#include "match/PlayerScoreController.h"
#include "match/ThrowBallFactory.h"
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

// A match of mode 2 on the shipped stage, in play, and two of its bots: the target and the one
// that throws at it. The thrower's balls fly the thrown balls' road, from 3 m over the target
// down onto it, and meet its parts through the physics.
class CapturedOnStage : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        tumble::RegisterGameScenes();
        tumble::SetMatchSeed(10);
        engine::Preferences::SetInt("PlayerGameModel", 2);
        engine::Preferences::SetInt("PlayerGame2", 1);
        engine::SceneManager::LoadSceneImmediate(tumble::names::kStage1Index);
        ASSERT_TRUE(StepUntil(
            [] {
                const tumble::GameController* game = tumble::GameController::Instance.Get();
                return game && game->gameState() == tumble::RoundState::Playing;
            },
            60.0f));
        game = tumble::GameController::Instance.Get();
        const tumble::AILogic* roster = tumble::AILogic::Instance.Get();
        ASSERT_NE(roster, nullptr);
        ASSERT_EQ(roster->players.size(), 4u);
        targetRole = roster->players[0].Get();
        target = targetRole->human.Get();
        thrower = roster->players[1]->human.Get();
        ASSERT_NE(target, nullptr);
        ASSERT_NE(thrower, nullptr);
        ASSERT_TRUE(StepUntil([this] { return target->isStandUp && !target->isInvincible; }, 20.0f));
        // The target stands where the balls come down.
        target->controls->isCanWalk = false;
    }

    engine::Vector3 Head() const { return target->ragdoll->partHead.transform->transform().position(); }

    /// A ball of the shop item `itemId` thrown by the thrower down onto the target's head. It is
    /// caught up a few steps before it comes down, so a target dragged on meanwhile is still
    /// where the ball was aimed.
    engine::Handle<engine::Object> Throw(int itemId) {
        const tumble::ThrowBallFactory::BotBall kind{itemId, {}, 1.0f};
        engine::Object* ball = tumble::ThrowBallFactory::instance->CreateAIThrowBall(*thrower, itemId, kind);
        EXPECT_NE(ball, nullptr);
        if (!ball) return {};
        const engine::Vector3 head = Head();
        const engine::Vector3 from = head + engine::Vector3(0.0f, 2.0f, 0.0f);
        const engine::Vector3 to = head - engine::Vector3(0.0f, 0.3f, 0.0f);
        thrower->matchLinks.balls().launchBall(*ball, thrower->RoleObject(), from, to, engine::Vector3(0.0f, 0.0f, 1.0f));
        auto* flight = ball->GetComponent<tumble::CatchController>();
        const tumble::ParabolaPath path(from, to, tumble::CatchController::kPathHeight, tumble::CatchController::kGravity);
        flight->dTime = path.totalTime() - 4.0f * flight->speed;
        return engine::Handle<engine::Object>(ball);
    }

    /// A snowball catches the target: it hangs on the ball, Dead, with its lives untouched.
    void Capture() {
        const int lives = Lives();
        captor = Throw(kSnowball);
        ASSERT_TRUE(StepUntil([this] { return target->state == GameConstants::RoleState::Dead; }, 3.0f))
            << "the snowball reaches the target";
        ASSERT_TRUE(captor);
        const auto* info = captor->GetComponent<tumble::BallInfo>();
        ASSERT_TRUE(info->isMass);
        ASSERT_FALSE(info->massPlayerList.empty());
        for (const auto& dragged : info->massPlayerList) ASSERT_EQ(dragged.Get(), &target->object());
        EXPECT_EQ(Lives(), lives) << "a capture takes no life";
        EXPECT_TRUE(Entry()->isAlive);
    }

    int Lives() const { return targetRole->playerInfo->Life(); }
    const tumble::PlayerScore* Entry() const { return targetRole->playerScore.Get(); }
    bool InMatch() const {
        const engine::Object* root = &targetRole->object();
        return std::any_of(game->AIPlayerList.begin(), game->AIPlayerList.end(),
                           [root](const auto& h) { return h.Get() == root; });
    }

    static constexpr int kSnowball = 5;   ///< the shop's sticky ball
    static constexpr int kPlainBall = 1;  ///< the classic ball
    tumble::GameController* game = nullptr;
    tumble::AIRole* targetRole = nullptr;
    tumble::AIBody* target = nullptr;
    tumble::AIBody* thrower = nullptr;
    engine::Handle<engine::Object> captor;
};

// A bot a snowball holds (Dead, as the capture leaves it) is hit by a plain ball for its last
// life: it is counted out there and then, credited to the thrower, and leaves the match 3 s
// later, so the match can still end.
TEST_F(CapturedOnStage, ACapturedBotHitForItsLastLifeIsCountedOut) {
    targetRole->playerInfo->SetLife(1);
    Capture();
    Frames(42, 0.02f);  // as in the gear match that once never ended
    ASSERT_TRUE(captor) << "the snowball still holds the target";
    ASSERT_EQ(target->state, GameConstants::RoleState::Dead);
    const tumble::PlayerScore* throwerEntry = thrower->player->playerScore.Get();
    const int64_t credited = throwerEntry->score;
    Throw(kPlainBall);
    ASSERT_TRUE(StepUntil([this] { return Lives() == 0; }, 3.0f)) << "the plain ball reaches the target";
    EXPECT_FALSE(Entry()->isAlive) << "no life left and still standing";
    EXPECT_EQ(throwerEntry->score, credited + 1);
    EXPECT_TRUE(StepUntil([this] { return !InMatch(); }, 3.5f)) << "removed with its elimination";
    EXPECT_FALSE(targetRole->object().activeSelf());
    EXPECT_EQ(Lives(), 0);
}

// The snowball that holds a bot ends after a hit took the bot's last life but before the bot
// leaves the match: the ball lets go of a body that is out, it does not put it back on the stage
// to play on until its removal.
TEST_F(CapturedOnStage, ASnowballEndingBeforeTheRemovalLeavesTheBotItHeldOut) {
    targetRole->playerInfo->SetLife(1);
    Capture();
    Throw(kPlainBall);
    ASSERT_TRUE(StepUntil([this] { return Lives() == 0; }, 3.0f)) << "the plain ball reaches the target";
    ASSERT_FALSE(Entry()->isAlive);
    ASSERT_TRUE(captor) << "the snowball still holds the target";
    captor->GetComponent<tumble::CatchController>()->destroySelf();
    Frames(50, 0.02f);
    EXPECT_EQ(target->state, GameConstants::RoleState::Dead) << "an out bot is not put back on its feet";
    EXPECT_FALSE(target->isStandUp);
    EXPECT_TRUE(StepUntil([this] { return !InMatch(); }, 3.5f)) << "removed with its elimination";
}

// A bot a snowball drags down below the stage falls off as any bot does, in whatever state the
// capture left it: with lives to spare it pays one and is put back on the stage; with its last
// one it is out.
TEST_F(CapturedOnStage, ACapturedBotBelowTheStageFallsOffAsAnyBotDoes) {
    for (const int lives : {2, 1}) {
        SCOPED_TRACE(lives);
        ASSERT_TRUE(StepUntil([this] { return target->isStandUp && !target->isInvincible; }, 20.0f));
        target->controls->isCanWalk = false;
        targetRole->playerInfo->SetLife(lives);
        Capture();
        // The ball leaves the stage and drops, the target hanging on it.
        auto* flight = captor->GetComponent<tumble::CatchController>();
        const engine::Vector3 from = captor->transform().position();
        flight->path = tumble::ParabolaPath(from, engine::Vector3(from.x + 40.0f, -14.0f, from.z),
                                            tumble::CatchController::kPathHeight, tumble::CatchController::kGravity);
        flight->dTime = 0.0f;
        const auto belowOrPaid = [this, lives] { return target->transform().position().y < -10.0f || Lives() != lives; };
        ASSERT_TRUE(StepUntil(belowOrPaid, 10.0f)) << "the target is dragged below the stage";
        ASSERT_TRUE(StepUntil([this, lives] { return Lives() != lives; }, 1.0f)) << "the fall costs a life";
        EXPECT_EQ(Lives(), lives - 1);
        if (lives > 1) {
            EXPECT_TRUE(Entry()->isAlive);
            EXPECT_NE(target->state, GameConstants::RoleState::Dead) << "put back on the stage";
            EXPECT_TRUE(StepUntil([this] { return target->isStandUp; }, 15.0f)) << "and stands on it again";
            EXPECT_GT(target->transform().position().y, -1.0f);
        } else {
            EXPECT_FALSE(Entry()->isAlive);
            EXPECT_FALSE(InMatch());
        }
    }
}

}  // namespace
