/*
 * Runs joints in a stepped world and compares the motion that results with hand-worked physics.
 * Most tests place one or two bodies, add the joint to the moving one, configure it before the
 * first step, then read position, velocity or recorded events. A joint with no connected body
 * holds to the world, so its connected anchor is a world point; otherwise the other body is
 * kinematic and stays put. The spring and break tests take their inputs from value tables, and
 * gtest builds a new fixture for each row.
 */
#include <gtest/gtest.h>

#include "PhysicsTestUtil.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/SpringJoint.h"

using namespace engine;
using testutil::ContactRecorder;

namespace {

class PhysicsJoints : public testutil::PhysicsWorld {};

struct SpringCase {
    float distance;     // from the world anchor
    // Negative means a push away from the anchor, as when the ball starts inside the minimum
    // distance.
    float expectedPull; // velocity toward the anchor after one step, m/s
};

class PhysicsSpringBand : public testutil::PhysicsWorld, public ::testing::WithParamInterface<SpringCase> {};

TEST_P(PhysicsSpringBand, PullsOnlyOutsideTheBand) {
    // 1 kg, k = 10 N/m, no damper, band [0.5, 1]: outside it the pull is k × excess (implicit
    // integration gives dt·k·x / (1 + dt²·k/m)).
    Rigidbody* rb = Ball({GetParam().distance, 5, 0}, 0.1f);
    // With gravity off and the anchor at the same height, the spring alone changes the velocity,
    // and only along x.
    rb->SetUseGravity(false);
    auto* j = rb->object().AddComponent<SpringJoint>();
    j->SetAutoConfigureConnectedAnchor(false);
    j->SetConnectedAnchor({0, 5, 0});
    j->SetSpring(10);
    j->SetDamper(0);
    j->SetMinDistance(0.5f);
    j->SetMaxDistance(1.0f);
    Step();
    EXPECT_NEAR(-rb->velocity().x, GetParam().expectedPull, 1e-4f);
}

// Uses a 0.02 s step, whose square is 0.0004, with k = 10 and 1 kg. An excess of 2 m gives 0.4 /
// 1.004, about 0.398 m/s; -0.3 m gives about -0.06.
constexpr float Pull(float excess) { return 0.02f * 10 * excess / (1 + 0.0004f * 10); }

// The rows at 0.5 and 1.0 pin both edges of the band as slack.
INSTANTIATE_TEST_SUITE_P(PhysicsTable, PhysicsSpringBand,
                         ::testing::Values(SpringCase{0.75f, 0}, SpringCase{0.5f, 0}, SpringCase{1.0f, 0},
                                           SpringCase{3.0f, Pull(2.0f)}, SpringCase{0.2f, Pull(-0.3f)}));

// Here dt²·k/m is 0.0004 × 1e6 / 2 = 200, far past the 4 at which explicit stepping diverges, so
// this passes only if the spring is solved implicitly.
TEST_F(PhysicsJoints, StiffSpringHoldsAHangingBodyWithoutBlowingUp) {
    Rigidbody* rb = Ball({0, 4, 0}, 0.2f, 2.0f);
    auto* j = rb->object().AddComponent<SpringJoint>();
    j->SetAutoConfigureConnectedAnchor(false);
    j->SetConnectedAnchor({0, 5, 0});
    j->SetSpring(1e6f);
    j->SetDamper(100);
    j->SetMaxDistance(1.0f);
    Step(200);
    // Sag at rest is weight over stiffness, about 0.00002 m, so the tolerance mostly allows for
    // solver error.
    EXPECT_NEAR(rb->transform().position().y, 4.0f - 2 * 9.81f / 1e6f, 1e-3f);
    EXPECT_LT(glm::length(rb->velocity()), 0.01f);
}

TEST_F(PhysicsJoints, LinearLimitOnlyStopsStretching) {
    Rigidbody* anchor = Box({0, 5, 0}, 1, "chest");
    anchor->SetIsKinematic(true);
    Rigidbody* hand = Ball({0, 4.5f, 0}, 0.1f, 1, "hand");
    auto* j = hand->object().AddComponent<ConfigurableJoint>();
    j->SetConnectedBody(anchor);
    j->SetAutoConfigureConnectedAnchor(false);
    j->SetConnectedAnchor({0, 0, 0});
    for (int i = 0; i < 3; ++i) j->SetMotion(i, ConfigurableJointMotion::Limited);
    j->SetLinearLimit({1.0f});
    Step(100);
    EXPECT_NEAR(hand->transform().position().y, 4.0f, 0.01f) << "falls until the limit, then hangs";
    // Moving toward the anchor is free.
    hand->SetVelocity({0, 3, 0});
    // Otherwise one step of gravity would take about 0.2 m/s off, well beyond the tolerance.
    hand->SetUseGravity(false);
    Step();
    EXPECT_NEAR(hand->velocity().y, 3.0f, 1e-3f);
}

struct BreakCase {
    float breakForce;
    bool breaks;  // a 1 kg body hanging on a fixed joint loads it with 9.81 N
};

class PhysicsFixedBreak : public testutil::PhysicsWorld, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(PhysicsFixedBreak, BreaksAboveItsThreshold) {
    Rigidbody* rb = Box({0, 5, 0});
    auto* log = rb->object().AddComponent<ContactRecorder>();
    auto* j = rb->object().AddComponent<FixedJoint>();
    j->SetBreakForce(GetParam().breakForce);
    Step(10);
    EXPECT_EQ(log->Count("break"), GetParam().breaks ? 1 : 0);
    if (GetParam().breaks) {
        EXPECT_GT(log->breakForce, GetParam().breakForce);
        EXPECT_EQ(rb->GetComponent<FixedJoint>(), nullptr) << "destroyed at the end of the frame";
        EXPECT_LT(rb->transform().position().y, 4.99f);
    } else {
        // The joint pointer is used only in this branch, since a broken joint has been destroyed
        // by now.
        EXPECT_NEAR(rb->transform().position().y, 5.0f, 1e-3f);
        EXPECT_NEAR(j->currentForce().y, 9.81f, 0.1f) << "the joint holds the weight";
    }
}

// 9 and 11 bracket the 9.81 N load closely; infinity stands for a joint that cannot break.
INSTANTIATE_TEST_SUITE_P(PhysicsTable, PhysicsFixedBreak,
                         ::testing::Values(BreakCase{5.0f, true}, BreakCase{9.0f, true}, BreakCase{11.0f, false},
                                           BreakCase{INFINITY, false}));

TEST_F(PhysicsJoints, CharacterJointKeepsAnchorsTogetherAndLimitsTwist) {
    Rigidbody* upper = Box({0, 5, 0}, 1, "upper", {0.2f, 1, 0.2f});
    upper->SetIsKinematic(true);
    Rigidbody* lower = Box({0, 4, 0}, 1, "lower", {0.2f, 1, 0.2f});
    auto* j = lower->object().AddComponent<CharacterJoint>();
    j->SetConnectedBody(upper);
    // Half a metre above the lower centre is y = 4.5, the point checked at the end.
    j->SetAnchor({0, 0.5f, 0});
    j->SetAxis({0, 1, 0});
    j->SetSwingAxis({1, 0, 0});
    j->SetLowTwistLimit({-10});
    j->SetHighTwistLimit({10});
    // Raised before the spin is set, so that 20 lies within the cap.
    lower->SetMaxAngularVelocity(50);
    lower->SetAngularVelocity({0, 20, 0});
    lower->SetAngularDrag(0);
    Step(25);
    // This is the whole rotation away from the start, so swing counts too; the bound leaves 3
    // degrees over the twist limit.
    const float twist = Math3::Angle(lower->transform().rotation(), Quaternion(1, 0, 0, 0));
    EXPECT_LT(twist, 13.0f);
    EXPECT_NEAR(glm::length(lower->transform().TransformPoint({0, 0.5f, 0}) - Vector3(0, 4.5f, 0)), 0.0f, 0.02f);
}

TEST_F(PhysicsJoints, ConnectedBodiesDoNotCollide) {
    Rigidbody* a = Box({0, 5, 0}, 1, "a");
    a->SetIsKinematic(true);
    Rigidbody* b = Box({0, 4.5f, 0}, 1, "b");  // overlapping a
    auto* log = b->object().AddComponent<ContactRecorder>();
    auto* j = b->object().AddComponent<SpringJoint>();
    j->SetConnectedBody(a);
    // The centres are 0.5 m apart, far inside this length, so the spring does not pull the boxes
    // out of their overlap.
    j->SetMaxDistance(10);
    Step(5);
    EXPECT_EQ(log->Count("enter:a"), 0);
}

}  // namespace
