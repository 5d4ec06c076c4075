#include <algorithm>

#include <gtest/gtest.h>

#include "BotFixture.h"
#include "ai/NPCBulletLoader.h"
#include "ai/NPCLevelMadelLoader.h"
#include "match/BallInfo.h"
#include "match/BallStage.h"
#include "match/CatchController.h"
#include "match/CubeCollider.h"
#include "match/MagicBoxDataLoader.h"

namespace {

using engine::Vector3;
using RoleState = tumble::GameConstants::RoleState;

/// A match with its ball factory and box keeper, the bots' tables read, and one bot standing on
/// the floor at the first medal level.
class AIBodyThrowTest : public testutil::BallStage {
protected:
    void SetUp() override {
        BallStage::SetUp();
        engine::Preferences::SetInt("MadelLevelId", 1);
        engine::Object* readers = engine::Object::Create("BotReaders");
        readers->AddComponent<tumble::NPCLevelMadelLoader>();
        readers->AddComponent<tumble::NPCBulletLoader>();
        Frames(3);
        StartMatch(1);
        Floor();
        bot_ = testutil::MakeBot();
        ASSERT_NE(bot_.body, nullptr);
        bot_.body->SpawnAt(Vector3(0.0f, 0.5f, 0.0f));
        for (int i = 0; i < 10 * kStepsPerSecond && !bot_.body->isStandUp; ++i) Steps(1);
        ASSERT_TRUE(bot_.body->isStandUp);
    }
    bool Thrown(const engine::Object* ball) const {
        const auto& list = manager->throwCatchList;
        return std::any_of(list.begin(), list.end(), [ball](const auto& h) { return h.Get() == ball; });
    }

    testutil::Bot bot_;
};

TEST_F(AIBodyThrowTest, ABallGainedIsRaisedOverTheHeadAsTheBotsOwnBall) {
    tumble::AIBody& body = *bot_.body;
    ASSERT_TRUE(body.bulletInfo.has_value()) << "the level's ball row";
    ASSERT_FALSE(body.platformBulletModel.empty());
    body.AddBulletCount(1, 0, -1);
    engine::Object* ball = body.canCatch.Get();
    ASSERT_NE(ball, nullptr);
    EXPECT_TRUE(body.isLift());
    EXPECT_TRUE(ball->activeSelf());
    EXPECT_EQ(ball->transform().parent(), &bot_.root->transform());
    const auto* info = ball->GetComponent<tumble::BallInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->belongTo.Get(), bot_.root);
    Steps(1);
    // Placed at the start of the step; the body moves on a little in it.
    const Vector3 over = ball->transform().position() - bot_.ball->transform().position();
    EXPECT_NEAR(over.x, 0.0f, 0.01f);
    EXPECT_NEAR(over.y, body.headUpLength, 0.01f);
    EXPECT_NEAR(over.z, 0.0f, 0.01f);
}

TEST_F(AIBodyThrowTest, TheThrowWaitsForAStandingBotWithARaisedBallThenSendsItAlongTheAim) {
    tumble::AIBody& body = *bot_.body;
    body.AddBulletCount(1, 0, -1);
    engine::Object* ball = body.canCatch.Get();
    ASSERT_NE(ball, nullptr);
    Steps(1);

    // Not while it is down, not before it stands, not with the ball lowered.
    body.state = RoleState::Fall;
    body.ThrowCatch();
    EXPECT_EQ(body.canCatch.Get(), ball);
    body.state = RoleState::Idle;
    body.isStandUp = false;
    body.ThrowCatch();
    EXPECT_EQ(body.canCatch.Get(), ball);
    body.isStandUp = true;
    body.setIsLift(false);
    body.ThrowCatch();
    EXPECT_EQ(body.canCatch.Get(), ball);
    body.setIsLift(true);

    const int before = body.bulletCount();
    body.ThrowCatch();
    EXPECT_FALSE(body.canCatch);
    EXPECT_EQ(body.bulletCount(), before - 1);
    EXPECT_FALSE(body.isLift());
    EXPECT_TRUE(body.isLayDownAnimation()) << "the arms swing through";
    EXPECT_TRUE(Thrown(ball));
    const auto* flight = ball->GetComponent<tumble::CatchController>();
    ASSERT_NE(flight, nullptr);
    EXPECT_EQ(flight->endPos, body.endPos);
    EXPECT_EQ(flight->moveDir, body.targetDirection);
    EXPECT_EQ(ball->GetComponent<tumble::BallInfo>()->belongTo.Get(), bot_.root);
    // A bot's throw counts for no statistic of the player's.
    EXPECT_EQ(Stat("throwcount"), 0);
}


// A magic box's special draw reaches a bot as it reaches the player: whether the bot held a
// ball before or not, it holds and throws the drawn kind, as its own ball.
TEST_F(AIBodyThrowTest, ASpecialBallFromABoxIsTheBallTheBotHoldsAndThrows) {
    tumble::AIBody& body = *bot_.body;
    const int special = body.platformBulletId == 2 ? 3 : 2;
    tumble::MagicBoxDataInfo row;
    row.magicboxprobability = 1.0f;
    row.probabilityMap[1] = {{special, 1.0f}};
    tumble::MagicBoxDataLoader::cacheMap[tumble::MagicBoxDataLoader::kMatchRow] = row;
    game->rad = 1;
    body.maxBulletCount = 3;
    for (bool heldBefore : {false, true}) {
        SCOPED_TRACE(heldBefore ? "a ball held before" : "no ball before");
        if (heldBefore) body.AddBulletCount(1, 0, -1);
        manager->CreateCatchs();
        tumble::BallInfo& box = *manager->catchList.back().Get();
        body.GetComponent<tumble::CubeCollider>()->OnCollisionEnter(ContactWith(box.object()));
        engine::Object* ball = body.canCatch.Get();
        ASSERT_NE(ball, nullptr);
        const auto* info = ball->GetComponent<tumble::BallInfo>();
        ASSERT_TRUE(info && info->allBallInfo);
        EXPECT_EQ(info->allBallInfo->id, special);
        EXPECT_EQ(info->belongTo.Get(), bot_.root);
        Steps(1);
        body.ThrowCatch();
        EXPECT_TRUE(Thrown(ball));
        while (body.bulletCount() > 0) {
            Steps(2 * kStepsPerSecond);
            body.ThrowCatch();
        }
        Steps(2 * kStepsPerSecond);
    }
}

}  // namespace
