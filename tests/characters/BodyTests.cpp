#include <algorithm>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "CharacterTestUtil.h"
#include "TestWorld.h"
#include "characters/Body.h"
#include "characters/BodyCollider.h"
#include "characters/BodyController.h"
#include "characters/BodyEntity.h"
#include "characters/BodyMotion.h"
#include "characters/HandAction.h"
#include "characters/Ragdoll.h"
#include "core/MyReplayRecorder.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "match/Logic.h"
#include "scenes/BodyReport.h"
#include "scenes/BodyScene.h"

namespace {

using engine::Vector3;
using tumble::Body;
using tumble::BodyMotion;
using tumble::BodyScene;
using tumble::HandAction;
using RoleState = tumble::GameConstants::RoleState;
namespace Math3 = engine::Math3;

constexpr float kStep = 0.02f;

class BodyTest : public testutil::BodyTestWorld {
protected:
    void Steps(int n) { Frames(n, kStep); }
    /// Steps until the body reaches the state; the steps taken, or -1.
    int StepsUntil(const Body& body, RoleState state, int limit) {
        for (int i = 1; i <= limit; ++i) {
            Steps(1);
            if (body.state == state) return i;
        }
        return -1;
    }
    static bool Upright(const tumble::Ragdoll& r) {
        auto y = [](const tumble::BodyEntity& p) { return p.transform->transform().position().y; };
        const Vector3 hips = r.partHips.transform->transform().position();
        const Vector3 ball = r.partBall.transform->transform().position();
        return y(r.partHead) > y(r.partChest) && y(r.partChest) > y(r.partHips) && y(r.partHips) > y(r.partBall) &&
               Math3::Magnitude(Vector3(hips.x - ball.x, 0.0f, hips.z - ball.z)) <= 0.3f;
    }
};

// ---------------------------------------------------------------------------------------------
// State machine

TEST_F(BodyTest, LandingWakeUpAndStandFollowTheTimersInPhysicsSteps) {
    struct Case {
        float walkSpeed;
        RoleState settled;
    };
    for (const Case c : {Case{0.0f, RoleState::Idle}, Case{1.0f, RoleState::Walk}}) {
        SCOPED_TRACE(c.walkSpeed);
        engine::World::Reset();
        Body::ResetStatics();
        BodyScene scene = BodyScene::Create();
        Body& body = *scene.body;
        body.state = RoleState::Spawning;

        // The ball rests on the floor: the first step that reads the contact lands the body.
        ASSERT_GT(StepsUntil(body, RoleState::Unconscious, 10), 0);
        int unconscious = 1;
        while (body.state == RoleState::Unconscious && unconscious < 200) {
            Steps(1);
            if (body.state == RoleState::Unconscious) ++unconscious;
        }
        EXPECT_EQ(unconscious, 50) << "1 s at 0.02 s per step";
        // Woken on the ground: Fall is left in the same step.
        EXPECT_EQ(body.state, RoleState::Idle);
        EXPECT_FLOAT_EQ(body.wakeUpTime, 1.0f - kStep);
        EXPECT_FALSE(body.isStandUp);

        scene.controls->walkSpeed = c.walkSpeed;
        scene.controls->walkDirection = c.walkSpeed > 0.0f ? Vector3(0.0f, 0.0f, 1.0f) : Vector3(0.0f);
        int toStand = 0;
        while (!body.isStandUp && toStand < 200) {
            Steps(1);
            ++toStand;
        }
        // 49 more steps of wake-up, then the ball comes back overhead 0.02 s later.
        EXPECT_NEAR(toStand, 50, 1);
        EXPECT_EQ(body.state, c.settled);
        EXPECT_FALSE(body.isFirstStand);
    }
}

TEST_F(BodyTest, StandUpMissedInTheAirIsMadeGoodAtTheNextGroundedIdle) {
    BodyScene scene = BodyScene::Create();
    Body& body = *scene.body;
    Steps(2);
    // The wake-up ran out while the body was still airborne.
    body.state = RoleState::Fall;
    body.OnStand();
    EXPECT_TRUE(body.standUpMissed);
    Steps(5);
    EXPECT_EQ(body.state, RoleState::Idle);
    EXPECT_FALSE(body.standUpMissed);
    EXPECT_TRUE(body.isStandUp);
    // The stand-up ran for real: hands and feet lost their colliders while rising.
    EXPECT_FALSE(body.ragdoll->partLeftHand.collider->enabled());
}

TEST_F(BodyTest, ANewKnockDownForgetsAMissedStandUp) {
    BodyScene scene = BodyScene::Create();
    Body& body = *scene.body;
    Steps(2);
    body.state = RoleState::Fall;
    body.OnStand();
    body.state = RoleState::Spawning;
    body.SpawnAtCurrPos(Vector3(0.0f), Vector3(0.0f));
    EXPECT_FALSE(body.standUpMissed);
    Steps(3);
    EXPECT_EQ(body.state, RoleState::Unconscious);
    EXPECT_FALSE(body.isStandUp);
}

TEST_F(BodyTest, SpawnStartsWhereFourSecondsOfFreeFallReachThePoint) {
    BodyScene scene = BodyScene::Create();
    scene.body->SpawnAt(Vector3(1.0f, 0.0f, 2.0f));
    const Vector3 p = scene.ball->transform().position();
    EXPECT_EQ(scene.body->state, RoleState::Spawning);
    EXPECT_NEAR(p.y, 78.48f, 1e-3f);
    EXPECT_NEAR(p.x, 1.0f, 1e-4f);
    EXPECT_NEAR(p.z, 2.0f, 1e-4f);
}

// ---------------------------------------------------------------------------------------------
// Hand motion solver

TEST_F(BodyTest, HandSolverRefusesDegenerateInputWithZeroAndGoesOn) {
    BodyScene scene = BodyScene::Create();
    HandAction& hands = *scene.body->motionControl->hands;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float maxAcceleration, deadZone;
    };
    for (const Case c : {Case{15.0f, 0.0f}, Case{0.0f, 0.1f}, Case{15.0f, nan}, Case{nan, 0.1f}, Case{-1.0f, 0.1f},
                         Case{15.0f, -0.1f}}) {
        SCOPED_TRACE(testing::Message() << c.maxAcceleration << " " << c.deadZone);
        engine::LogCapture log;
        Vector3 a(1.0f);
        EXPECT_NO_THROW(a = hands.Solve(Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f), c.maxAcceleration,
                                        c.deadZone));
        EXPECT_EQ(a, Vector3(0.0f));
        EXPECT_TRUE(log.Contains("Solve refused"));
    }
    EXPECT_EQ(HandAction::AccelerationFromTime(1.0f, 0.0f, 0.0f), 0.0f);
}

TEST_F(BodyTest, HandSolverAcceleratesTowardsTheTargetWithinItsBudget) {
    BodyScene scene = BodyScene::Create();
    HandAction& hands = *scene.body->motionControl->hands;
    // At the target and moving: stop within the budget.
    const Vector3 stop = hands.Solve(Vector3(0.0f), Vector3(2.0f, 0.0f, 0.0f), 15.0f, 0.1f);
    EXPECT_NEAR(stop.x, -15.0f, 1e-4f);
    // Far, at rest: the full budget towards the target; inside the dead zone a share of it.
    const Vector3 far = hands.Solve(Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f), 15.0f, 0.1f);
    EXPECT_NEAR(far.y, 15.0f, 1e-3f);
    EXPECT_NEAR(Math3::Magnitude(far), 15.0f, 1e-3f);
    const Vector3 near = hands.Solve(Vector3(0.0f, 0.05f, 0.0f), Vector3(0.0f), 15.0f, 0.1f);
    EXPECT_NEAR(near.y, 7.5f, 1e-3f);
    // Rushing at the target: brake.
    const Vector3 brake = hands.Solve(Vector3(0.0f, 0.2f, 0.0f), Vector3(0.0f, 5.0f, 0.0f), 15.0f, 0.1f);
    EXPECT_LT(brake.y, 0.0f);

    EXPECT_EQ(HandAction::TimeFromAcceleration(0.0f, 1.0f, 0.0f), 10000.0f);
    EXPECT_FLOAT_EQ(HandAction::TimeFromAcceleration(2.0f, 1.0f, 0.0f), 0.5f);
    EXPECT_NEAR(HandAction::AccelerationFromTime(2.0f, 0.0f, 0.5f), -2.0f * (1.0f + std::sqrt(2.0f)) / 0.5f, 1e-4f);
}

// ---------------------------------------------------------------------------------------------
// Torque rules

class BodyTorqueRuleTest : public BodyTest {
protected:
    /// A floating segment with no gravity and no drag.
    tumble::BodyEntity MakeSegment() {
        engine::Object* o = engine::Object::Create("segment");
        o->transform().SetPosition(Vector3(0.0f, 5.0f, 0.0f));
        auto* rb = o->AddComponent<engine::Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetAngularDrag(0.0f);
        o->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
        tumble::BodyEntity e;
        e.transform = o;
        e.rigidbody = rb;
        e.collider = o->GetComponent<engine::Collider>();
        return e;
    }
};

TEST_F(BodyTorqueRuleTest, AlignToVectorTurnsTheSegmentTowardsItsTarget) {
    struct Case {
        Vector3 target;
    };
    for (const Case c : {Case{{1.0f, 0.0f, 0.0f}}, Case{{0.0f, 1.0f, 0.0f}}, Case{{-1.0f, 0.0f, 1.0f}}}) {
        SCOPED_TRACE(testing::Message() << c.target.x << " " << c.target.y << " " << c.target.z);
        engine::World::Reset();
        tumble::BodyEntity seg = MakeSegment();
        const float before = Math3::Angle(seg.transform->transform().forward(), c.target);
        for (int i = 0; i < 10; ++i) {
            BodyMotion::AlignToVector(seg, seg.transform->transform().forward(), c.target, 0.05f);
            Steps(1);
        }
        const float after = Math3::Angle(seg.transform->transform().forward(), c.target);
        EXPECT_LT(after, before - 5.0f) << "from " << before << " to " << after;
    }
}

TEST_F(BodyTorqueRuleTest, AlignToVectorGivesNoTorqueWhenAlignedOrOpposite) {
    tumble::BodyEntity seg = MakeSegment();
    BodyMotion::AlignToVector(seg, Vector3(0.0f, 0.0f, 1.0f), Vector3(0.0f, 0.0f, 1.0f), 100.0f);
    BodyMotion::AlignToVector(seg, Vector3(0.0f, 0.0f, 1.0f), Vector3(0.0f, 0.0f, -1.0f), 100.0f);
    Steps(1);
    EXPECT_LT(Math3::Magnitude(seg.rigidbody->angularVelocity()), 1e-5f);
}

TEST_F(BodyTorqueRuleTest, AlignLookTurnsTheSegmentTheShortWayToItsRotation) {
    tumble::BodyEntity seg = MakeSegment();
    const engine::Quaternion target = Math3::Euler(0.0f, 60.0f, 0.0f);
    for (int i = 0; i < 150; ++i) {
        BodyMotion::AlignLook(seg, target, 4.0f, 20.0f);
        Steps(1);
    }
    EXPECT_LT(Math3::Angle(seg.rigidbody->rotation(), target), 5.0f);

    // 270 degrees one way is driven as 90 degrees the other way.
    const Vector3 torque = BodyMotion::LookTorque(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f),
                                                  Math3::Euler(0.0f, 270.0f, 0.0f), Vector3(0.0f), 1.0f, 0.0f);
    EXPECT_NEAR(torque.y, -90.0f, 0.01f);
}

// ---------------------------------------------------------------------------------------------
// The body on the floor (the report's scenarios, asserted on states and positions)

TEST_F(BodyTest, DroppedInItLandsStandsAndStaysUpright) {
    for (uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        engine::World::Reset();
        Body::ResetStatics();
        engine::Random::Global().Seed(seed);
        BodyScene scene = BodyScene::Create();
        Body& body = *scene.body;
        body.SpawnAt(Vector3(0.0f, 0.2f, 0.0f));
        ASSERT_GT(StepsUntil(body, RoleState::Unconscious, 500), 0);
        for (int i = 0; i < 400 && !body.isStandUp; ++i) Steps(1);
        ASSERT_TRUE(body.isStandUp);
        Steps(150);
        for (int i = 0; i < 500; ++i) {
            Steps(1);
            ASSERT_EQ(body.state, RoleState::Idle) << "step " << i;
            ASSERT_TRUE(Upright(*body.ragdoll.Get())) << "step " << i;
        }
    }
}

TEST_F(BodyTest, KnockedBackItLandsAndStandsWithLimbCollidersOffAndInvincibleForAWhile) {
    BodyScene scene = BodyScene::Create();
    Body& body = *scene.body;
    body.state = RoleState::Spawning;
    for (int i = 0; i < 400 && !body.isStandUp; ++i) Steps(1);
    ASSERT_TRUE(body.isStandUp);
    Steps(150);

    body.state = RoleState::Spawning;
    body.isHitDown = body.isInvincible = true;
    body.isStandUp = false;
    body.SpawnAtCurrPos(Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f));
    EXPECT_TRUE(body.disableInput);
    ASSERT_GT(StepsUntil(body, RoleState::Unconscious, 500), 0);
    for (int i = 0; i < 400 && !body.isStandUp; ++i) Steps(1);
    ASSERT_TRUE(body.isStandUp);
    const engine::Collider& foot = *body.ragdoll->partLeftFoot.collider.Get();
    EXPECT_FALSE(foot.enabled());
    EXPECT_FALSE(body.isHitDown);
    Steps(75);  // 1.5 s
    EXPECT_TRUE(body.isInvincible);
    Steps(50);  // 2.5 s
    EXPECT_FALSE(body.isInvincible);
    EXPECT_FALSE(foot.enabled());
    Steps(50);  // 3.5 s
    EXPECT_TRUE(foot.enabled());
    EXPECT_TRUE(body.ragdoll->partHips.collider->enabled());
    EXPECT_FALSE(body.disableInput) << "input comes back 1 s after the first Idle";
}

/// A body dropped in on the stage and standing with its limb colliders back on.
class StandingBodyTest : public BodyTest {
protected:
    void SetUp() override {
        BodyTest::SetUp();
        engine::Random::Global().Seed(7);
        scene = BodyScene::Create();
    }
    void Stand() {
        body().SpawnAt(Vector3(0.0f, 0.2f, 0.0f));
        ASSERT_GT(StepsUntil(body(), RoleState::Unconscious, 500), 0);
        for (int i = 0; i < 400 && !body().isStandUp; ++i) Steps(1);
        ASSERT_TRUE(body().isStandUp);
        Steps(250);
        ASSERT_EQ(body().state, RoleState::Idle);
    }
    Body& body() { return *scene.body; }
    tumble::BodyController& controls() { return *scene.controls; }
    Vector3 Ball() const { return scene.ball->transform().position(); }
    void Walk(const Vector3& direction, float yaw) {
        controls().walkDirection = direction;
        controls().walkSpeed = controls().unsmoothedWalkSpeed = Math3::Magnitude(direction);
        controls().targetYawAngle = yaw;
    }
    BodyScene scene;
};

TEST_F(StandingBodyTest, WalkingItKeepsItsHeadingAndStaysUpright) {
    ASSERT_NO_FATAL_FAILURE(Stand());
    const Vector3 dir = Math3::Normalized(Vector3(1.0f, 0.0f, 1.0f));
    Walk(dir, 45.0f);
    Steps(50);
    const Vector3 from = Ball();
    for (int i = 0; i < 200; ++i) {
        Steps(1);
        ASSERT_EQ(body().state, RoleState::Walk) << "step " << i;
        ASSERT_TRUE(Upright(*body().ragdoll.Get())) << "step " << i;
    }
    // 200 steps are 4 s: a walking pace of 0.8 to 3 m/s.
    const Vector3 moved(Ball().x - from.x, 0.0f, Ball().z - from.z);
    EXPECT_GE(Math3::Magnitude(moved), 3.2f);
    EXPECT_LE(Math3::Magnitude(moved), 12.0f);
    EXPECT_LT(Math3::Angle(moved, dir), 20.0f);

    Walk(Vector3(0.0f), 45.0f);
    Steps(100);
    const Vector3 stopped = Ball();
    Steps(50);
    EXPECT_EQ(body().state, RoleState::Idle);
    EXPECT_LT(Math3::Magnitude(Vector3(Ball().x - stopped.x, 0.0f, Ball().z - stopped.z)), 0.25f);

    controls().targetYawAngle = 145.0f;  // 100 degrees away: the legs step round
    Steps(150);
    const Vector3 facing = body().ragdoll->partHips.transform->transform().forward();
    EXPECT_LT(Math3::Angle(Vector3(facing.x, 0.0f, facing.z), Math3::Euler(0.0f, 145.0f, 0.0f) * Math3::Forward()),
              30.0f);
    EXPECT_TRUE(Upright(*body().ragdoll.Get()));
}

TEST_F(StandingBodyTest, JumpingLiftsTheBall) {
    ASSERT_NO_FATAL_FAILURE(Stand());
    const float rest = Ball().y;
    controls().jump = true;
    Steps(1);
    controls().jump = false;
    float top = rest;
    bool airborne = false;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        top = std::max(top, Ball().y);
        airborne = airborne || (body().state == RoleState::Jump && !body().onGround);
    }
    EXPECT_TRUE(airborne);
    // About half the 0.18 m that the take-off impulses give the figure's centre of mass.
    EXPECT_GE(top - rest, 0.1f);
    EXPECT_GT(StepsUntil(body(), RoleState::Idle, 150), -1);
}

TEST_F(StandingBodyTest, AHeldJumpHopsAgainOnlyOnceTheJumpDelayRanOut) {
    ASSERT_NO_FATAL_FAILURE(Stand());
    controls().jump = true;
    int hops = 0, last = -1, shortest = 1000;
    RoleState before = body().state;
    for (int i = 0; i < 200; ++i) {
        Steps(1);
        if (body().state == RoleState::Jump && before != RoleState::Jump) {
            if (last >= 0) shortest = std::min(shortest, i - last);
            last = i;
            ++hops;
        }
        before = body().state;
    }
    EXPECT_GE(hops, 3);
    EXPECT_GE(shortest, 25) << "0.5 s of jump delay";
}

struct SlopeCase {
    float angle;
    bool ground;  ///< counts as ground, and the body slides off it
};

class SlopeTest : public StandingBodyTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(SlopeTest, SteepGroundSlidesWithoutGripAndWallsAreNoGround) {
    const SlopeCase c = GetParam();
    const float rad = c.angle * 0.017453292f;
    const Vector3 along(std::cos(rad), std::sin(rad), 0.0f), normal(-std::sin(rad), std::cos(rad), 0.0f);
    const Vector3 foot(2.0f, 0.0f, 0.0f);
    scene.AddGround(foot + along * 15.0f - normal * 0.5f, Vector3(30.0f, 1.0f, 6.0f), c.angle);
    ASSERT_NO_FATAL_FAILURE(Stand());
    const engine::Collider& ball = *body().ragdoll->partBall.collider.Get();
    const float grip = ball.sharedMaterial()->staticFriction;
    body().SetPosition(foot + along * 18.0f + Vector3(0.0f, 0.8f, 0.0f));
    Steps(1);
    int ground = 0, slide = 0;
    for (int i = 0; i < 400; ++i) {
        Steps(1);
        if (Ball().x > foot.x + 0.5f && body().onGround) ++ground;
        if (body().state == RoleState::Slide && slide++ > 0) {
            ASSERT_EQ(ball.sharedMaterial()->staticFriction, 0.0f);
        }
    }
    EXPECT_EQ(ground > 0, c.ground);
    EXPECT_EQ(slide > 0, c.ground);
    EXPECT_GT(StepsUntil(body(), RoleState::Idle, 300), -1);
    EXPECT_EQ(ball.sharedMaterial()->staticFriction, grip);
}

INSTANTIATE_TEST_SUITE_P(Angles, SlopeTest, ::testing::Values(SlopeCase{50.0f, true}, SlopeCase{60.0f, false}));

struct EdgeCase {
    float height;
    bool stepUp;  ///< the step-up rays test the scenery's layers (off: they test none)
    bool climbed;
};

class EdgeTest : public StandingBodyTest, public ::testing::WithParamInterface<EdgeCase> {};

// A 0.22 m kerb is above what the rolling 0.2 m ball climbs by itself: only the step-up's lift
// gets the body onto it.
TEST_P(EdgeTest, WalkingUpAKerbButNotAWall) {
    const EdgeCase c = GetParam();
    if (!c.stepUp) scene.ball->GetComponent<tumble::BodyCollider>()->collisionLayers = 0;
    scene.AddGround(Vector3(0.0f, c.height * 0.5f, 11.5f), Vector3(20.0f, c.height, 20.0f));
    ASSERT_NO_FATAL_FAILURE(Stand());
    Walk(Vector3(0.0f, 0.0f, 1.0f), 0.0f);
    Steps(250);
    const bool onTop = Ball().z > 1.8f && Ball().y > c.height + 0.1f;
    EXPECT_EQ(onTop, c.climbed);
    if (!c.climbed) {
        EXPECT_LT(Ball().z, 1.5f);
    }
    EXPECT_TRUE(Upright(*body().ragdoll.Get()));
}

INSTANTIATE_TEST_SUITE_P(Heights, EdgeTest,
                         ::testing::Values(EdgeCase{0.12f, true, true}, EdgeCase{0.22f, true, true},
                                           EdgeCase{0.22f, false, false}, EdgeCase{1.0f, true, false}));

}  // namespace

namespace {

// A ball handed over twice under one catch id (a magic box touched twice in one contact) counts
// once; id 0 carries no identity and is never refused.
TEST(BodyBallCountTest, ASecondBallWithACatchIdAlreadyTakenIsRefused) {
    testutil::TestBody body;
    body.maxBulletCount = 5;
    ASSERT_TRUE(body.AddBulletCount(1, 7, -1));
    EXPECT_EQ(body.bulletCount(), 1);
    EXPECT_FALSE(body.AddBulletCount(1, 7, -1));
    EXPECT_EQ(body.bulletCount(), 1);
    EXPECT_TRUE(body.AddBulletCount(1, 8, -1));
    EXPECT_TRUE(body.AddBulletCount(1, 0, -1));
    EXPECT_TRUE(body.AddBulletCount(1, 0, -1));
    EXPECT_EQ(body.bulletCount(), 4);
}

}  // namespace

namespace {

// While a debug replay plays, the body's own step stops after the aim: no limb drive, no state
// change, no move by SetPosition; once it ends the body takes up its input again.
TEST_F(StandingBodyTest, AReplayPausesTheBodysOwnStepAndItsMoves) {
    ASSERT_NO_FATAL_FAILURE(Stand());
    using Replay = tumble::MyReplayRecorder;
    Replay* replay = engine::Object::Create("Replay")->AddComponent<Replay>();
    replay->state = Replay::ReplayState::Stop;
    const Vector3 before = Ball();
    body().SetPosition(before + Vector3(0.0f, 5.0f, 0.0f));
    EXPECT_EQ(Ball(), before);

    controls().jump = true;
    controls().targetYawAngle = 90.0f;
    const float jumpDelay = body().jumpDelay;
    Steps(10);
    EXPECT_EQ(body().state, RoleState::Idle);
    EXPECT_NEAR(body().jumpDelay, jumpDelay - 10 * kStep, 1e-4f) << "the timers still run";
    EXPECT_GT(body().targetDirection.x, 0.9f) << "the aim still follows the stick";
    controls().unconscious = true;
    Steps(1);
    EXPECT_EQ(body().state, RoleState::Idle);
    controls().unconscious = false;

    replay->state = Replay::ReplayState::None;
    bool jumped = false;
    for (int i = 0; i < 5 && !jumped; ++i) {
        Steps(1);
        jumped = body().state == RoleState::Jump;
    }
    EXPECT_TRUE(jumped);
}

// Hiding the body (the tower's mounting) switches off every skinned mesh and every text label
// under it, inactive ones included, and takes the input away; showing it brings all back.
TEST_F(BodyTest, DisappearSelfHidesEverySkinnedMeshAndLabelUnderTheBody) {
    BodyScene scene = BodyScene::Create();
    Body& body = *scene.body;
    engine::Object* chest = body.ragdoll->partChest.transform.Get();
    engine::Object::Create("Skin", &chest->transform())->AddComponent<engine::SkinnedMeshRenderer>();
    engine::Object* parked = engine::Object::Create("ParkedSkin", &chest->transform());
    parked->AddComponent<engine::SkinnedMeshRenderer>();
    parked->SetActive(false);
    const auto meshes = scene.ball->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true);
    const auto labels = scene.ball->GetComponentsInChildren<engine::TextMesh>(true);
    ASSERT_EQ(meshes.size(), 2u);
    ASSERT_GE(labels.size(), 2u) << "the name and tip labels of the name tag";

    for (const bool hide : {true, false, true}) {
        body.disappearSelf(hide);
        for (const auto* m : meshes) EXPECT_EQ(m->enabled(), !hide) << m->object().name();
        for (const auto* l : labels) EXPECT_EQ(l->enabled(), !hide) << l->object().name();
        EXPECT_EQ(body.disableInput, hide);
    }
}

}  // namespace

namespace {

// The take-off must not hang on the stance a body happens to stand in: bodies dropped in with
// different spins stand a little differently, and each one's jump still lifts the ball about as
// high as the others'. Legs that could fold up in front of the body, or feet left buried in the
// floor after the stand-up, made the rise vary by a factor of two from one stance to the next.
TEST_F(BodyTest, TheJumpRisesAlikeFromEveryStance) {
    float lowest = 1e9f, highest = 0.0f;
    for (const uint64_t seed : {2u, 3u, 8u, 11u, 12u, 20u, 25u, 30u}) {
        TearDown();
        SetUp();
        engine::Random::Global().Seed(seed);
        BodyScene scene = BodyScene::Create();
        Body& body = *scene.body;
        body.SpawnAt(Vector3(0.0f, 0.2f, 0.0f));
        ASSERT_GT(StepsUntil(body, RoleState::Unconscious, 500), 0);
        for (int i = 0; i < 400 && !body.isStandUp; ++i) Steps(1);
        ASSERT_TRUE(body.isStandUp) << "seed " << seed;
        Steps(225);  // past the stand-up's 3 s without foot colliders
        ASSERT_EQ(body.state, RoleState::Idle) << "seed " << seed;
        const float rest = scene.ball->transform().position().y;
        scene.controls->jump = true;
        Steps(1);
        scene.controls->jump = false;
        float top = rest;
        for (int i = 0; i < 50; ++i) {
            Steps(1);
            top = std::max(top, scene.ball->transform().position().y);
        }
        lowest = std::min(lowest, top - rest);
        highest = std::max(highest, top - rest);
        RecordProperty("rise_mm_seed_" + std::to_string(seed), static_cast<int>((top - rest) * 1000.0f));
    }
    // From these stances the legs that folded up gave rises of 0.11 to 0.23 m; now 0.17 to 0.22 m.
    EXPECT_GE(lowest, 0.15f);
    EXPECT_LE(highest, lowest * 1.5f);
}

}  // namespace

namespace {

// While the stand-up keeps the feet's colliders off, the balancing force still presses the feet
// down: the shins, which reach down to the ankles, are what stop the legs on the floor, so the
// soles stay at the floor instead of sinking into it and being buried there when their colliders
// come back.
TEST_F(BodyTest, FeetWithoutCollidersDoNotSinkIntoTheFloorDuringTheStandUp) {
    BodyScene scene = BodyScene::Create();
    Body& body = *scene.body;
    body.SpawnAt(Vector3(0.0f, 0.2f, 0.0f));
    ASSERT_GT(StepsUntil(body, RoleState::Unconscious, 500), 0);
    for (int i = 0; i < 400 && !body.isStandUp; ++i) Steps(1);
    ASSERT_TRUE(body.isStandUp);
    const tumble::Ragdoll& rag = *body.ragdoll.Get();
    float lowestSole = 1e9f;
    int offSteps = 0;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        for (const tumble::BodyEntity* foot : {&rag.partLeftFoot, &rag.partRightFoot}) {
            const engine::Collider& c = *foot->collider.Get();
            if (c.enabled()) continue;
            ++offSteps;
            // The box's centre less half its height: the sole while the foot stands level.
            const auto* box = foot->transform->GetComponent<engine::BoxCollider>();
            lowestSole = std::min(lowestSole, c.bounds().center.y - box->size().y * 0.5f);
        }
    }
    ASSERT_GT(offSteps, 100) << "the feet's colliders were off for most of the first 3 s";
    // Shins that stop short of the ankle let the soles sink about 0.1 m; the shins' own contact
    // leaves them a few centimetres in, depending on the solver's pair order.
    EXPECT_GT(lowestSole, -0.06f);
}

}  // namespace
