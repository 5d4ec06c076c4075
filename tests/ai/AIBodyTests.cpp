#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BotFixture.h"
#include "characters/CharacterTestUtil.h"
#include "TestWorld.h"
#include "ai/AIBody.h"
#include "ai/AIBodyController.h"
#include "ai/AILogic.h"
#include "characters/Body.h"
#include "characters/BodyEntity.h"
#include "characters/ColliderController.h"
#include "characters/PlayerInfo.h"
#include "characters/Ragdoll.h"
#include "core/GameData.h"
#include "core/Names.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "match/Logic.h"
#include "scenes/BodyScene.h"

namespace {

using engine::Vector3;
using tumble::AIBody;
using RoleState = tumble::GameConstants::RoleState;
namespace Math3 = engine::Math3;

constexpr float kStep = 0.02f;
constexpr int kStepsPerSecond = 50;

/// A world with a wide, deep floor whose top lies at y = 0 (deep so that a drop from the sky at
/// 35 m/s cannot pass through it in one step).
class AIBodyTest : public testutil::BodyTestWorld {
protected:
    void SetUp() override {
        BodyTestWorld::SetUp();
        floor_ = engine::Object::Create("floor1");
        floor_->SetTag(tumble::names::kTagGround);
        floor_->SetLayer(tumble::names::kLayerIgnoreLadder);
        floor_->transform().SetPosition(Vector3(0.0f, -10.0f, 0.0f));
        auto* box = floor_->AddComponent<engine::BoxCollider>();
        box->SetSize(Vector3(200.0f, 20.0f, 200.0f));
        auto material = std::make_shared<engine::PhysicMaterial>();
        material->staticFriction = material->dynamicFriction = 1.0f;
        box->SetSharedMaterial(material);
    }
    void TearDown() override {
        tumble::GameData::IsNewPlayerHelp = false;
        BodyTestWorld::TearDown();
    }
    void Steps(int n) { Frames(n, kStep); }
    /// Steps until the body is in `state`; the steps taken, or -1 within `limit`.
    int StepsUntil(const AIBody& body, RoleState state, int limit) {
        for (int i = 1; i <= limit; ++i) {
            Steps(1);
            if (body.state == state) return i;
        }
        return -1;
    }
    /// Drops the bot onto the floor and steps until it has stood up.
    void StandUp(const testutil::Bot& bot) {
        bot.body->SpawnAt(Vector3(0.0f, 0.5f, 0.0f));
        for (int i = 0; i < 10 * kStepsPerSecond && !bot.body->isStandUp; ++i) Steps(1);
        ASSERT_TRUE(bot.body->isStandUp);
    }

    engine::Object* floor_ = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Drop, landing and stand-up

TEST_F(AIBodyTest, DroppedFromTheSkyItLandsWakesAndStandsFacingItsDrawnYaw) {
    testutil::Bot bot = testutil::MakeBot();
    AIBody& body = *bot.body;
    ASSERT_GE(body.initRandomFace, 0.0f);
    ASSERT_LT(body.initRandomFace, 360.0f);
    EXPECT_EQ(body.initRandomFace, std::floor(body.initRandomFace)) << "whole degrees";

    body.SpawnAt(Vector3(0.0f, 0.5f, 0.0f));
    EXPECT_EQ(body.state, RoleState::Spawning);
    EXPECT_NEAR(bot.ball->transform().position().y, 0.5f + 78.48f, 1e-2f) << "4 s of free fall above the point";

    // Four seconds of fall, a little less with the air drag's pull.
    const int toLand = StepsUntil(body, RoleState::Unconscious, 6 * kStepsPerSecond);
    ASSERT_GT(toLand, 3 * kStepsPerSecond);
    int unconscious = 1;
    while (body.state == RoleState::Unconscious && unconscious < 200) {
        Steps(1);
        if (body.state == RoleState::Unconscious) ++unconscious;
    }
    EXPECT_EQ(unconscious, kStepsPerSecond) << "1 s out cold";
    // Woken on the ground: the wake-up timer of Fall runs and Idle is chosen in the same step.
    EXPECT_EQ(body.state, RoleState::Idle);
    EXPECT_NEAR(body.wakeUpTime, 1.0f - kStep, 1e-5f);
    EXPECT_FALSE(body.isStandUp);
    EXPECT_TRUE(body.disableInput);
    EXPECT_FLOAT_EQ(bot.controls->targetYawAngle, body.initRandomFace);

    int toStand = 0;
    while (!body.isStandUp && toStand < 200) {
        Steps(1);
        ++toStand;
    }
    EXPECT_NEAR(toStand, kStepsPerSecond, 1);
    EXPECT_FALSE(body.isFirstStand);
    EXPECT_FALSE(body.disableInput) << "a bot's input comes back with its stand-up";
    EXPECT_FLOAT_EQ(bot.controls->targetYawAngle, body.initRandomFace);
    // Hands and feet stay without colliders while the body rights itself.
    EXPECT_FALSE(body.ragdoll->partLeftHand.collider->enabled());
    Steps(3 * kStepsPerSecond);
    EXPECT_TRUE(body.ragdoll->partLeftHand.collider->enabled());
    EXPECT_FALSE(body.isInvincible);
    // The bot's limb drive holds it up on its ball.
    const tumble::Ragdoll& r = *body.ragdoll.Get();
    auto y = [](const tumble::BodyEntity& p) { return p.transform->transform().position().y; };
    EXPECT_GT(y(r.partHead), y(r.partChest));
    EXPECT_GT(y(r.partChest), y(r.partHips));
    EXPECT_GT(y(r.partHips), y(r.partBall));
    EXPECT_EQ(body.state, RoleState::Idle);
}

TEST_F(AIBodyTest, AKnockBackPushesTheBotAwayStopsItsWalkAndItLandsAndStandsAgain) {
    testutil::Bot bot = testutil::MakeBot();
    AIBody& body = *bot.body;
    StandUp(bot);
    Steps(3 * kStepsPerSecond);
    bot.controls->walkSpeed = 0.7f;
    bot.controls->jump = true;
    body.isItemJump = true;
    body.disableInput = false;

    // As the hit rules do: pushed along +x, then down.
    body.KnockBack(Vector3(1.0f, 0.0f, 0.0f));
    body.state = RoleState::Spawning;
    body.isHitDown = true;
    EXPECT_EQ(bot.controls->walkSpeed, 0.0f);
    EXPECT_FALSE(bot.controls->jump);
    EXPECT_FALSE(body.isItemJump);
    EXPECT_TRUE(body.disableInput);
    Steps(1);
    EXPECT_GT(body.velocity().x, 1.0f);

    body.isStandUp = false;
    for (int i = 0; i < 6 * kStepsPerSecond && !body.isStandUp; ++i) Steps(1);
    EXPECT_TRUE(body.isStandUp);
    EXPECT_FALSE(body.isHitDown);
    EXPECT_FALSE(body.disableInput);
}

TEST_F(AIBodyTest, InTrainingTheBotDropsFromHalfAsHighAndFacesTheSameWay) {
    tumble::GameData::IsNewPlayerHelp = true;
    testutil::Bot bot = testutil::MakeBot();
    EXPECT_FLOAT_EQ(bot.body->initRandomFace, 270.0f);
    bot.body->SpawnAt(Vector3(0.0f, 0.5f, 0.0f));
    EXPECT_NEAR(bot.ball->transform().position().y, 0.5f + 19.62f, 1e-2f) << "2 s of free fall";
}

TEST_F(AIBodyTest, AWakeUpEndingInTheAirStandsAtTheNextGroundedIdle) {
    // Without the make-good a bot would not throw until its next landing.
    testutil::Bot bot = testutil::MakeBot();
    AIBody& body = *bot.body;
    StandUp(bot);
    body.isStandUp = false;
    body.state = RoleState::Fall;
    body.OnStand();
    EXPECT_TRUE(body.standUpMissed);
    EXPECT_FALSE(body.isStandUp);
    Steps(5);
    EXPECT_EQ(body.state, RoleState::Idle);
    EXPECT_FALSE(body.standUpMissed);
    EXPECT_TRUE(body.isStandUp);
}

TEST_F(AIBodyTest, OverNothingWithinTwentyMetresTheBotHeadsBackToTheCentre) {
    testutil::Bot bot = testutil::MakeBot();
    // Not before the first stand-up: a bot dropping in from the sky is over nothing for a while.
    Steps(1);
    EXPECT_EQ(bot.role->moveState, 3);
    StandUp(bot);
    bot.role->moveState = 3;
    // The stage's floor is on the layer the ray ignores; a floor block of the tower base layer
    // under the bot counts.
    Steps(1);
    EXPECT_EQ(bot.role->moveState, 4);
    bot.role->moveState = 3;
    floor_->SetLayer(tumble::names::kLayerTowerBase);
    Steps(1);
    EXPECT_EQ(bot.role->moveState, 3);
}

// ---------------------------------------------------------------------------------------------
// The idle input restore: one rule, each kind its own delay

TEST_F(AIBodyTest, StandingIdleWithInputOffBringsInputBackAfterTheKindsDelay) {
    struct Case {
        const char* kind;
        int steps;  ///< 1 s for the player, 3 s for a bot
    };
    for (const Case c : {Case{"player", kStepsPerSecond}, Case{"bot", 3 * kStepsPerSecond}}) {
        SCOPED_TRACE(c.kind);
        engine::World::Reset();
        SetUp();
        tumble::RagdollBody* body = nullptr;
        if (std::string(c.kind) == "bot") {
            testutil::Bot bot = testutil::MakeBot();
            bot.body->SpawnAt(Vector3(0.0f, 0.5f, 0.0f));
            body = bot.body;
        } else {
            tumble::BodyScene scene = tumble::BodyScene::AddBody(floor_, Vector3(0.0f, 0.2f, 0.0f));
            scene.body->state = RoleState::Spawning;
            body = scene.body;
        }
        for (int i = 0; i < 10 * kStepsPerSecond && !body->isStandUp; ++i) Steps(1);
        ASSERT_TRUE(body->isStandUp);
        Steps(5 * kStepsPerSecond);  // any restore of the landing has run
        ASSERT_EQ(body->state, RoleState::Idle);

        body->disableInput = true;
        body->isChangeInputState = false;
        Steps(1);
        EXPECT_TRUE(body->isChangeInputState);
        int steps = 0;
        while (body->disableInput && steps < 10 * kStepsPerSecond) {
            Steps(1);
            ++steps;
        }
        EXPECT_NEAR(steps, c.steps, 2);
        EXPECT_FALSE(body->isChangeInputState);

        // A body standing where the tower pad put it keeps its input off.
        body->disableInput = true;
        body->isArrive = true;
        Steps(4 * kStepsPerSecond);
        EXPECT_TRUE(body->disableInput);
    }
}

// ---------------------------------------------------------------------------------------------
// Aim point

TEST_F(AIBodyTest, TheAimPointLiesFurtherAheadForBiggerBallsAndTheMarkerGrowsWithThem) {
    struct Case {
        std::optional<float> platformMaxScale;  ///< none: a bot without a ball row
        float ahead, marker;
    };
    for (const Case c : {Case{1.5f, 5.0f, 1.95f}, Case{1.0f, 4.0f, 1.3f}, Case{std::nullopt, 4.0f, 1.3f}}) {
        SCOPED_TRACE(c.platformMaxScale.value_or(-1.0f));
        testutil::Bot bot = testutil::MakeBot(Vector3(3.0f, 0.2f, -2.0f));
        AIBody& body = *bot.body;
        if (c.platformMaxScale) body.bulletInfo = tumble::NPCBullet{1, *c.platformMaxScale, {}, 1.0f, 1.0f};
        engine::Object* marker = engine::Object::Create("marker");
        body.Quad = marker;
        engine::Object* ball = engine::Object::Create("held");
        body.canCatch = ball;
        body.setIsLift(true);
        body.targetDirection = Vector3(0.0f, 0.0f, 2.0f);

        body.CatchFirePos();
        const Vector3 from = bot.ball->transform().position();
        EXPECT_NEAR(Math3::Distance(body.endPos, from), c.ahead, 1e-4f);
        EXPECT_NEAR(body.endPos.z - from.z, c.ahead, 1e-4f);
        EXPECT_TRUE(marker->activeSelf());
        EXPECT_NEAR(marker->transform().localScale().x, c.marker, 1e-5f);
        EXPECT_NEAR(Math3::Distance(marker->transform().position(), body.endPos), 0.0f, 1e-4f);

        // A ball to be raised but not made yet: the point waits.
        const Vector3 kept = body.endPos;
        body.canCatch.Reset();
        body.targetDirection = Vector3(1.0f, 0.0f, 0.0f);
        body.CatchFirePos();
        EXPECT_EQ(body.endPos, kept);

        // No held ball: the point still follows, the marker hides.
        body.setIsLift(false);
        body.CatchFirePos();
        EXPECT_FALSE(marker->activeSelf());
    }
}

// ---------------------------------------------------------------------------------------------
// Ball level and ball look

TEST_F(AIBodyTest, WithoutALevelRowTheBotPlaysAtLevelOneAndWithoutABallRowItKeepsPlainBalls) {
    // The test world reads no tables: every look-up misses.
    testutil::Bot bot = testutil::MakeBot();
    bot.body->levelMadel = 7;
    bot.body->InitNpcLevelMadel();
    EXPECT_EQ(bot.body->levelMadel, 1);
    bot.body->InitBullets();
    EXPECT_FALSE(bot.body->bulletInfo.has_value());
    EXPECT_TRUE(bot.body->platformBulletModel.empty());
}

}  // namespace
