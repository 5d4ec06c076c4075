#include <string>

#include <gtest/gtest.h>

#include "BallStage.h"
#include "characters/Body.h"
#include "characters/PlayerInfo.h"
#include "engine/Object.h"
#include "engine/physics/PhysicsTypes.h"
#include "match/BallInfo.h"
#include "match/CatchController.h"
#include "match/CatchManager.h"
#include "match/CubeCollider.h"
#include "match/GameController.h"

namespace {

using engine::Vector3;
using testutil::Character;
using tumble::BallInfo;
using tumble::CatchController;
using tumble::CubeCollider;
using RoleState = tumble::GameConstants::RoleState;

constexpr int kPlayerSlot = 1;
constexpr int kBotSlot = 2;

class HitRules : public testutil::BallStage {
protected:
    /// A ball of the first catalogue kind, as the factory makes it, owned by `owner`.
    engine::Object* Ball(engine::Object* owner, int rollerType, bool armed) {
        engine::Object* ball = factory->CreateThrowBall(*player.body, -1);
        BallInfo* info = ball->GetComponent<BallInfo>();
        info->rollerType = rollerType;
        info->belongTo = owner;
        if (armed) {
            ball->SetTag(tumble::names::kTagBall);
            ball->SetLayer(tumble::names::kLayerBall);
        }
        return ball;
    }

    void Cast(int mode) {
        StartMatch(mode);
        Floor();
        player = AddCharacter(false, Vector3(0.0f, 0.2f, 0.0f), kPlayerSlot);
        bot = AddCharacter(true, Vector3(0.0f, 0.2f, 4.0f), kBotSlot);
        // The boxes stand aside: the take below is the box's contact rule itself.
        manager->transform().SetPosition(Vector3(20.0f, 0.0f, 20.0f));
    }

    /// The player's body takes a ball from a fresh box through the box's contact rule.
    void TakeBall() {
        manager->CreateCanCatch();
        ASSERT_FALSE(manager->catchList.empty());
        engine::Object& bone = manager->catchList.back()->object();
        const engine::Collision touch = ContactWith(bone);
        player.body->GetComponent<CubeCollider>()->OnCollisionEnter(touch);
    }

    Character player, bot;
};

// The road of one ball, from the box to the board: the player takes a ball, throws it at a bot
// 4 m ahead (or a cannon ball of the player's comes down on the bot), and the bot's hit follows
// the mode's rules. A thrown ball hits nobody until its fourth physics step.
struct ThrowCase {
    const char* name;
    int mode;
    bool cannon;
    int botLives;
    bool eliminated;
    int score;             ///< the player's hits on the board afterwards
    int minGold, maxGold;  ///< the match's gold from this hit
    const char* counted;   ///< the statistic of the player's hits by that kind of ball
};

class TakeThrowHit : public HitRules, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(TakeThrowHit, TheBallReachesTheBoard) {
    const ThrowCase& c = GetParam();
    Cast(c.mode);
    StandUp({player.body, bot.body});
    bot.info->SetLife(c.botLives);
    player.controls->targetYawAngle = 0.0f;
    player.controls->targetPitchAngle = 0.0f;

    engine::Handle<engine::Object> ball;
    if (!c.cannon) {
        TakeBall();
        ASSERT_EQ(player.body->bulletCount(), 1);
        ASSERT_TRUE(player.body->canCatch);
        ASSERT_TRUE(player.body->isLift());
        Steps(1);
        ball = player.body->canCatch.Get();
        player.body->ThrowCatch();
        ASSERT_FALSE(player.body->canCatch);
        EXPECT_EQ(player.body->bulletCount(), 0);
        ASSERT_EQ(manager->throwCatchList.size(), 1u);
        for (int step = 1; step <= 4; ++step) {
            Steps(1);
            ASSERT_TRUE(ball);
            EXPECT_EQ(ball->tag(), step < 4 ? tumble::names::kTagCanCatch : tumble::names::kTagBall) << "step " << step;
        }
    } else {
        engine::Object* shot = Ball(player.root, BallInfo::kCannonBall, true);
        auto* flight = shot->AddComponent<CatchController>();
        const Vector3 target = bot.body->transform().position();
        flight->beginPos = target + Vector3(0.0f, 3.0f, -1.0f);
        flight->endPos = target;
        ball = shot;
    }
    for (int i = 0; i < 3 * kStepsPerSecond && !bot.body->isHitDown && bot.body->state != RoleState::Dead; ++i) Steps(1);

    const int lives = c.botLives - 1;
    EXPECT_EQ(bot.info->Life(), lives);
    if (c.eliminated) {
        EXPECT_EQ(bot.body->state, RoleState::Dead);
        EXPECT_FALSE(Entry(kBotSlot)->isAlive);
    } else {
        EXPECT_TRUE(bot.body->isHitDown);
        EXPECT_TRUE(Entry(kBotSlot)->isAlive);
    }
    EXPECT_TRUE(bot.body->isInvincible);
    EXPECT_TRUE(game->isFirstHitDown);
    EXPECT_EQ(game->isFirstBlood, c.eliminated);
    EXPECT_EQ(Entry(kPlayerSlot)->score, c.score);
    EXPECT_EQ(Stat(c.counted), 1);

    // The coins fly for a second before they count.
    Steps(kStepsPerSecond * 3 / 2);
    EXPECT_GE(game->roundPlayerDataInfo.mostgold, c.minGold);
    EXPECT_LE(game->roundPlayerDataInfo.mostgold, c.maxGold);
    EXPECT_EQ(game->roundPlayerDataInfo.besteliminatecount, c.eliminated ? 1 : 0);

    // An eliminated bot leaves the match 3 s after its elimination.
    Steps(2 * kStepsPerSecond);
    EXPECT_EQ(game->AIPlayerList.empty(), c.eliminated);
    EXPECT_EQ(bot.root->activeSelf(), !c.eliminated);
}

INSTANTIATE_TEST_SUITE_P(
    Balls, TakeThrowHit,
    ::testing::Values(ThrowCase{"ThrownKnocksDownInMode1", 1, false, 99, false, 1, 1, 3, "throwcount"},
                      ThrowCase{"ThrownOnTheLastLifeEliminates", 1, false, 1, true, 1, 1, 3, "throwcount"},
                      ThrowCase{"ThrownScoresNoGoldNorPointInMode3", 3, false, 99, false, 0, 0, 0, "throwcount"},
                      ThrowCase{"CannonScoresAndPaysInMode3", 3, true, 99, false, 1, 2, 4, "firecount"},
                      ThrowCase{"CannonOnTheLastLifeEliminatesInMode1", 1, true, 1, true, 1, 1, 3, "firecount"}),
    [](const ::testing::TestParamInfo<ThrowCase>& p) { return std::string(p.param.name); });

}  // namespace
