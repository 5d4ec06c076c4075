// A bot on a flat floor, walking where a script tells it: the whole chain from the walk direction
// the brain writes, through the bot's input controller and body, to its limb drives and the ball.
#include <memory>

#include <gtest/gtest.h>

#include "BotFixture.h"
#include "characters/CharacterTestUtil.h"
#include "ai/AIBody.h"
#include "ai/AIBodyController.h"
#include "ai/AIBodyMotion.h"
#include "ai/AILegAction.h"
#include "characters/Ragdoll.h"
#include "core/Names.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicMaterial.h"

namespace {

using engine::Vector3;
using RoleState = tumble::GameConstants::RoleState;
namespace Math3 = engine::Math3;

constexpr float kStep = 0.02f;
constexpr int kStepsPerSecond = 50;

class BotLocomotionTest : public testutil::BodyTestWorld {
protected:
    void SetUp() override {
        BodyTestWorld::SetUp();
        engine::Random::Global().Seed(3);
        engine::Object* floor = engine::Object::Create("floor1");
        floor->SetTag(tumble::names::kTagGround);
        floor->SetLayer(tumble::names::kLayerIgnoreLadder);
        floor->transform().SetPosition(Vector3(0.0f, -10.0f, 0.0f));
        auto* box = floor->AddComponent<engine::BoxCollider>();
        box->SetSize(Vector3(200.0f, 20.0f, 200.0f));
        auto material = std::make_shared<engine::PhysicMaterial>();
        material->staticFriction = material->dynamicFriction = 1.0f;
        box->SetSharedMaterial(material);
        bot = testutil::MakeBot();
    }
    /// One physics step with the bot's input fed as its role feeds it while input is allowed.
    void Step() {
        if (!bot.body->disableInput) bot.controls->HandleInput(0, 0, 0, 0, 0, 0, false, false, false);
        Frames(1, kStep);
    }
    /// Steps, failing at the first step the figure is not upright or not in `state`.
    void Hold(int steps, RoleState state) {
        for (int i = 0; i < steps; ++i) {
            Step();
            ASSERT_EQ(bot.body->state, state) << "step " << i;
            ASSERT_TRUE(Upright()) << "step " << i;
        }
    }
    /// Drops the bot in and waits until it has stood up; then, while its feet are still without
    /// colliders, it stands on its ball: idle, upright and (bar a moment) on the ground.
    void Stand() {
        bot.body->SpawnAt(Vector3(0.0f, 0.5f, 0.0f));
        for (int i = 0; i < 10 * kStepsPerSecond && !bot.body->isStandUp; ++i) Step();
        ASSERT_TRUE(bot.body->isStandUp);
        for (int i = 0; i < kStepsPerSecond; ++i) Step();
        int grounded = 0;
        for (int i = 0; i < 2 * kStepsPerSecond; ++i) {
            Step();
            grounded += bot.body->onGround;
            ASSERT_EQ(bot.body->state, RoleState::Idle) << "step " << i << " after standing up";
            ASSERT_TRUE(Upright()) << "step " << i << " after standing up";
        }
        ASSERT_GE(grounded, 2 * kStepsPerSecond * 9 / 10) << "its ball stays on the floor";
    }
    /// What the brain writes: a walk direction and the yaw to face.
    void Steer(const Vector3& direction, float yaw) {
        bot.controls->setWalkWayDirection(direction);
        bot.controls->BodyLookRotation(yaw, 0.0f);
    }
    bool Upright() const {
        const tumble::Ragdoll& r = *bot.body->ragdoll.Get();
        auto at = [](const tumble::BodyEntity& p) { return p.transform->transform().position(); };
        const Vector3 hips = at(r.partHips), ball = at(r.partBall);
        return at(r.partHead).y > at(r.partChest).y && at(r.partChest).y > hips.y && hips.y > ball.y &&
               Math3::Magnitude(Vector3(hips.x - ball.x, 0.0f, hips.z - ball.z)) <= 0.35f;
    }
    Vector3 Ball() const { return bot.ball->transform().position(); }
    Vector3 Facing() const {
        const Vector3 f = bot.body->ragdoll->partHips.transform->transform().forward();
        return Vector3(f.x, 0.0f, f.z);
    }
    static Vector3 YawForward(float yaw) { return Math3::Euler(0.0f, yaw, 0.0f) * Math3::Forward(); }

    testutil::Bot bot;
};

TEST_F(BotLocomotionTest, ABotWalksWhereItIsSteeredUprightAtAWalkingPaceAndTurns) {
    ASSERT_NE(dynamic_cast<tumble::AILegAction*>(bot.body->motionControl->legs.get()), nullptr);
    ASSERT_NO_FATAL_FAILURE(Stand());

    // Face north-east where it stands, then walk that way.
    Steer(Vector3(0.0f), 45.0f);
    ASSERT_NO_FATAL_FAILURE(Hold(4 * kStepsPerSecond, RoleState::Idle));
    const Vector3 first = Math3::Normalized(Vector3(1.0f, 0.0f, 1.0f));
    Steer(first, 45.0f);
    for (int i = 0; i < kStepsPerSecond; ++i) Step();
    Vector3 from = Ball();
    ASSERT_NO_FATAL_FAILURE(Hold(4 * kStepsPerSecond, RoleState::Walk));
    Vector3 moved(Ball().x - from.x, 0.0f, Ball().z - from.z);
    // 4 s at a walk speed of 1: between 0.8 and 3 m/s.
    EXPECT_GE(Math3::Magnitude(moved), 3.2f);
    EXPECT_LE(Math3::Magnitude(moved), 12.0f);
    EXPECT_LT(Math3::Angle(moved, first), 20.0f);
    EXPECT_LT(Math3::Angle(Facing(), YawForward(45.0f)), 40.0f);

    // Turn round to walk west.
    const Vector3 second(-1.0f, 0.0f, 0.0f);
    Steer(second, 270.0f);
    for (int i = 0; i < 2 * kStepsPerSecond; ++i) {
        Step();
        ASSERT_TRUE(Upright()) << "turning, step " << i;
    }
    from = Ball();
    ASSERT_NO_FATAL_FAILURE(Hold(3 * kStepsPerSecond, RoleState::Walk));
    moved = Vector3(Ball().x - from.x, 0.0f, Ball().z - from.z);
    EXPECT_GE(Math3::Magnitude(moved), 2.4f);
    EXPECT_LT(Math3::Angle(moved, second), 20.0f);
    EXPECT_LT(Math3::Angle(Facing(), YawForward(270.0f)), 40.0f);

    // Stop, then turn on the spot to face south-east: the legs step round.
    Steer(Vector3(0.0f), 270.0f);
    for (int i = 0; i < kStepsPerSecond; ++i) Step();
    ASSERT_NO_FATAL_FAILURE(Hold(kStepsPerSecond / 2, RoleState::Idle));
    const Vector3 stopped = Ball();
    // 135 degrees away: the legs step round for half a second, then the trunk turns on slowly.
    Steer(Vector3(0.0f), 135.0f);
    Step();
    EXPECT_GT(bot.body->motionControl->legs->stepToAlignOverride, 0.0f);
    ASSERT_NO_FATAL_FAILURE(Hold(kStepsPerSecond, RoleState::Idle));
    EXPECT_LE(bot.body->motionControl->legs->stepToAlignOverride, 0.0f) << "standing again";
    ASSERT_NO_FATAL_FAILURE(Hold(5 * kStepsPerSecond, RoleState::Idle));
    EXPECT_LT(Math3::Angle(Facing(), YawForward(135.0f)), 50.0f);
    EXPECT_LT(Math3::Magnitude(Vector3(Ball().x - stopped.x, 0.0f, Ball().z - stopped.z)), 3.0f)
        << "it turns about where it stands";
}

TEST_F(BotLocomotionTest, ABotCarryingItsBallOverheadWalksUprightWithBothHandsUp) {
    ASSERT_NO_FATAL_FAILURE(Stand());
    bot.body->setIsLift(true);
    const Vector3 dir(0.0f, 0.0f, 1.0f);
    Steer(Vector3(0.0f), 0.0f);
    ASSERT_NO_FATAL_FAILURE(Hold(3 * kStepsPerSecond, RoleState::Idle));
    Steer(dir, 0.0f);
    for (int i = 0; i < kStepsPerSecond; ++i) Step();
    const Vector3 from = Ball();
    ASSERT_NO_FATAL_FAILURE(Hold(4 * kStepsPerSecond, RoleState::Walk));
    const Vector3 moved(Ball().x - from.x, 0.0f, Ball().z - from.z);
    EXPECT_GE(Math3::Magnitude(moved), 3.2f);
    EXPECT_LT(Math3::Angle(moved, dir), 20.0f);
    // Both hands reach straight up, above the head.
    const tumble::Ragdoll& r = *bot.body->ragdoll.Get();
    const float head = r.partHead.transform->transform().position().y;
    EXPECT_FLOAT_EQ(bot.controls->leftExtend, 1.0f);
    EXPECT_FLOAT_EQ(bot.controls->rightExtend, 1.0f);
    EXPECT_GT(r.partLeftHand.transform->transform().position().y, head);
    EXPECT_GT(r.partRightHand.transform->transform().position().y, head);
}

}  // namespace
