/*
 * Tests how a rigidbody reacts to forces, velocity writes, transform changes and explosions. The
 * usual path is to create bodies with the fixture's Ball and Box helpers, queue input on them,
 * call Step() and read velocity or position back; one step is 0.02 s, which the expected values
 * are computed from. Forces and kinematic moves take effect in the next step, not in the call, so
 * the order of write, step and read matters. Many tests turn gravity off so that the input under
 * test is the only thing that can change the motion.
 */
#include <gtest/gtest.h>

#include "PhysicsTestUtil.h"
#include "engine/Log.h"
#include "engine/World.h"

using namespace engine;

namespace {

class PhysicsBody : public testutil::PhysicsWorld {};

struct ModeCase {
    ForceMode mode;
    float expectedDv;  // for a push of 10 on a 2 kg body over one 0.02 s step
};

class PhysicsForceModes : public testutil::PhysicsWorld, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(PhysicsForceModes, ChangeVelocityAtTheNextStep) {
    Rigidbody* rb = Ball({0, 5, 0}, 0.5f, 2.0f);
    rb->SetUseGravity(false);
    rb->AddForce({10, 0, 0}, GetParam().mode);
    EXPECT_FLOAT_EQ(rb->velocity().x, 0.0f) << "queued, not applied at once";
    Step();
    EXPECT_NEAR(rb->velocity().x, GetParam().expectedDv, 1e-4f);
}

// Force is scaled by time and mass (10 × 0.02 / 2 = 0.1), Acceleration by time alone (0.2),
// Impulse by mass alone (5), VelocityChange by neither (10).
INSTANTIATE_TEST_SUITE_P(PhysicsTable, PhysicsForceModes,
                         ::testing::Values(ModeCase{ForceMode::Force, 10 * 0.02f / 2}, ModeCase{ForceMode::Acceleration, 10 * 0.02f},
                                           ModeCase{ForceMode::Impulse, 10.0f / 2}, ModeCase{ForceMode::VelocityChange, 10.0f}));

TEST_F(PhysicsBody, TorqueModesUseInertiaOnlyForForceAndImpulse) {
    // Solid sphere: I = 2/5 m r² = 0.4 × 2 × 0.25 = 0.2 kg·m².
    Rigidbody* rb = Ball({0, 5, 0}, 0.5f, 2.0f);
    rb->SetUseGravity(false);
    rb->SetAngularDrag(0);
    EXPECT_NEAR(rb->inertiaTensor().x, 0.2f, 1e-4f);
    // 0.1 / 0.2 = 0.5 rad/s; the VelocityChange below adds its 0.5 without dividing by the
    // inertia, giving 1.0.
    rb->AddTorque({0, 0.1f, 0}, ForceMode::Impulse);
    Step();
    EXPECT_NEAR(rb->angularVelocity().y, 0.5f, 1e-4f);
    rb->AddTorque({0, 0.5f, 0}, ForceMode::VelocityChange);
    Step();
    EXPECT_NEAR(rb->angularVelocity().y, 1.0f, 1e-4f);
}

TEST_F(PhysicsBody, DragScalesVelocityOncePerStep) {
    Rigidbody* rb = Ball({0, 5, 0});
    rb->SetUseGravity(false);
    rb->SetDrag(5.0f);
    rb->SetVelocity({10, 0, 0});
    Step();
    EXPECT_NEAR(rb->velocity().x, 10 * (1 - 0.02f * 5), 1e-4f);
    // The plain factor would be 1 - 0.02 × 100 = -1; it is held at 0.
    rb->SetDrag(100.0f);  // dt × drag above 1 stops the body, never reverses it
    Step();
    EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-6f);
}

TEST_F(PhysicsBody, AngularSpeedIsClampedEachStepNotOnSet) {
    Rigidbody* rb = Ball({0, 5, 0});
    rb->SetUseGravity(false);
    EXPECT_FLOAT_EQ(rb->maxAngularVelocity(), 7.0f);
    rb->SetAngularVelocity({0, 20, 0});
    EXPECT_FLOAT_EQ(rb->angularVelocity().y, 20.0f);
    Step();
    EXPECT_NEAR(glm::length(rb->angularVelocity()), 7.0f, 1e-3f);
    // The limit is raised first so that 20 is within it, then lowered below the current spin:
    // changing the limit leaves the velocity alone too, until the next step.
    rb->SetMaxAngularVelocity(50.0f);
    rb->SetAngularVelocity({0, 20, 0});
    rb->SetMaxAngularVelocity(5.0f);
    EXPECT_FLOAT_EQ(rb->angularVelocity().y, 20.0f);
    Step();
    EXPECT_NEAR(glm::length(rb->angularVelocity()), 5.0f, 1e-3f);
}

TEST_F(PhysicsBody, FallsUnderGravityAndWritesItsObject) {
    Rigidbody* rb = Ball({0, 10, 0});
    rb->SetAngularDrag(0);
    Step(50);  // 1 s
    EXPECT_NEAR(rb->velocity().y, -9.81f, 1e-3f);
    // Velocity is updated before position, so the fall is g × dt² × (1 + 2 + ... + 50) = 9.81 ×
    // 0.0004 × 1275 = 5.003 m, which is where the factor 1.02 over the continuous ½gt² comes from.
    EXPECT_NEAR(rb->transform().position().y, 10 - 0.5f * 9.81f * 1.02f, 0.01f);
    EXPECT_EQ(rb->transform().position(), rb->position());
}

TEST_F(PhysicsBody, FreezeAndKinematicStopMotion) {
    Rigidbody* frozen = Ball({0, 5, 0}, 0.5f, 1, "frozen");
    frozen->SetConstraints(kFreezeAll);
    Rigidbody* kinematic = Ball({3, 5, 0}, 0.5f, 1, "kinematic");
    kinematic->SetIsKinematic(true);
    // Unfrozen, 100 m/s would carry the body 20 m in the ten steps.
    frozen->AddForce({0, 100, 0}, ForceMode::VelocityChange);
    Step(10);
    EXPECT_NEAR(frozen->transform().position().y, 5.0f, 1e-5f);
    EXPECT_NEAR(kinematic->transform().position().y, 5.0f, 1e-5f);
    // A kinematic body follows its transform.
    kinematic->transform().SetPosition({3, 7, 0});
    Step();
    EXPECT_NEAR(kinematic->worldCenterOfMass().y, 7.0f, 1e-5f);
}

TEST_F(PhysicsBody, KinematicMovesCarryTheirObjectAndWhatRestsOnThem) {
    Floor(-5.0f);
    // The top is at 0.25, so a rider 1 m high rests with its centre at 0.75.
    Rigidbody* platform = Box({0, 0, 0}, 1, "platform", {6, 0.5f, 6});
    platform->SetIsKinematic(true);
    // A child under a moved parent: the object's local values must follow too.
    auto* holder = Object::Create("holder");
    holder->transform().SetPosition({0, 0, 10});
    holder->transform().SetRotation(Math3::Euler(0, 90, 0));
    Rigidbody* door = Box({0, 0, 10}, 1, "door", {0.2f, 2, 1});
    // The door keeps its world pose while the holder is turned by 90°, so its local values differ
    // from the world values that the moves below are given in.
    door->transform().SetParent(&holder->transform());
    door->SetIsKinematic(true);
    Rigidbody* rider = Box({0, 0.75f, 0}, 1, "rider");
    Step(10);  // the rider settles on the platform
    const float riderStart = rider->transform().position().x;
    for (int i = 1; i <= 50; ++i) {
        const Vector3 target(0.02f * static_cast<float>(i), 0, 0);  // 1 m/s
        const Quaternion turn = Math3::Euler(0, 2.0f * static_cast<float>(i), 0);
        // A move is a target for the next step, so it is given again before each one; 0.02 m per
        // 0.02 s makes 1 m/s.
        platform->MovePosition(target);
        door->MoveRotation(turn);
        door->MovePosition({0, 0.01f * static_cast<float>(i), 10});
        Step();
        ASSERT_LT(glm::length(platform->transform().position() - target), 1e-5f) << "step " << i;
        ASSERT_EQ(platform->position(), platform->transform().position());
        // A quaternion and its negative are the same rotation, hence the absolute value.
        ASSERT_GT(std::abs(glm::dot(door->transform().rotation(), turn)), 1.0f - 1e-6f) << "step " << i;
        ASSERT_NEAR(door->transform().position().y, 0.01f * static_cast<float>(i), 1e-5f) << "step " << i;
        ASSERT_NEAR(door->worldCenterOfMass().y, 0.01f * static_cast<float>(i), 1e-5f) << "the body stays where it went";
    }
    EXPECT_NEAR(platform->velocity().x, 1.0f, 1e-3f) << "a moved kinematic body has the speed of its move";
    // The platform travels 1 m; the rider may lose up to 0.2 m by slipping while it gets up to
    // speed.
    EXPECT_GT(rider->transform().position().x - riderStart, 0.8f) << "friction carries the rider along";
    EXPECT_NEAR(rider->transform().position().y, 0.75f, 0.05f);

    // Without a move the body stays put (its transform is not written back to an older pose).
    Step(5);
    EXPECT_LT(glm::length(platform->transform().position() - Vector3(1, 0, 0)), 1e-5f);
    EXPECT_LT(glm::length(platform->worldCenterOfMass() - Vector3(1, 0, 0)), 1e-5f);
}

TEST_F(PhysicsBody, TeleportOfARootMovesEveryBodyBelowAndKeepsVelocity) {
    auto* root = Object::Create("root");
    auto* upper = Box({0, 5, 0}, 1, "upper");
    auto* lower = Box({0, 3, 0}, 1, "lower");
    upper->transform().SetParent(&root->transform());
    lower->transform().SetParent(&upper->transform());
    upper->SetUseGravity(false);
    lower->SetUseGravity(false);
    upper->SetVelocity({1, 0, 0});
    Step();
    root->transform().SetPosition({100, 0, 0});
    Step();
    // Two steps at 1 m/s add 0.04 to the teleport. The lower body must be at 100.0: it takes over
    // the root's teleport but not the distance its parent body covered by simulation.
    EXPECT_NEAR(upper->worldCenterOfMass().x, 100 + 0.04f, 1e-3f);
    EXPECT_NEAR(lower->worldCenterOfMass().x, 100.0f, 1e-3f);
    EXPECT_NEAR(lower->worldCenterOfMass().y, 3.0f, 1e-3f);
    EXPECT_NEAR(upper->velocity().x, 1.0f, 1e-4f);
}

TEST_F(PhysicsBody, BodiesFollowTheirHierarchyThroughPlainObjectsAndReparenting) {
    // root (no body) > upper (body) > joint (no body) > lower (body); gravity off, nothing moves.
    auto* root = Object::Create("root");
    root->transform().SetPosition({10, 0, 0});
    root->transform().SetRotation(Math3::Euler(0, 90, 0));
    Rigidbody* upper = Box({10, 5, 0}, 1, "upper");
    upper->transform().SetParent(&root->transform());
    auto* joint = Object::Create("joint");
    // Passing false keeps the local values instead of the world pose, so the joint is placed in
    // its parent's frame.
    joint->transform().SetParent(&upper->transform(), false);
    joint->transform().SetLocalPosition({0, -1, 0});
    joint->transform().SetLocalScale(Vector3(2.0f));
    Rigidbody* lower = Box({0, 0, 0}, 1, "lower");
    lower->transform().SetParent(&joint->transform(), false);
    lower->transform().SetLocalPosition({0, -1, 0});  // 2 m below the joint at its scale
    for (Rigidbody* rb : {upper, lower}) rb->SetUseGravity(false);
    Step();
    // 5 - 1 for the joint, then 1 × the joint's scale of 2 further down: 4 - 2 = 2.
    EXPECT_LT(glm::length(lower->worldCenterOfMass() - Vector3(10, 2, 0)), 1e-4f);

    root->transform().SetPosition({0, 0, 0});
    Step();
    EXPECT_LT(glm::length(lower->worldCenterOfMass() - Vector3(0, 2, 0)), 1e-4f) << "moved with the root";
    EXPECT_LT(glm::length(lower->transform().position() - Vector3(0, 2, 0)), 1e-4f);

    // Re-parented straight under the root, keeping its local values: one level less, no scale.
    lower->transform().SetParent(&root->transform(), false);
    Step();
    EXPECT_LT(glm::length(lower->worldCenterOfMass() - Vector3(0, -1, 0)), 1e-4f) << "follows the new parent";

    // A body appearing on the plain object in between takes its place in the hierarchy.
    lower->transform().SetParent(&joint->transform(), false);
    joint->AddComponent<SphereCollider>()->SetRadius(0.1f);
    Rigidbody* middle = joint->AddComponent<Rigidbody>();
    middle->SetUseGravity(false);
    middle->SetIsKinematic(true);
    Step();
    // Back under the joint at the same local offset, the body is at 5 - 1 - 2 = 2 again; lowering
    // the joint by another 1 then puts it at 1.
    EXPECT_LT(glm::length(lower->worldCenterOfMass() - Vector3(0, 2, 0)), 1e-4f);
    joint->transform().SetLocalPosition({0, -2, 0});
    Step();
    EXPECT_LT(glm::length(lower->worldCenterOfMass() - Vector3(0, 1, 0)), 1e-4f) << "moves with the kinematic middle";

    // A body put under one that comes later in the step's order, while that one moves.
    Rigidbody* first = Box({20, 0, 0}, 1, "first");
    Rigidbody* last = Box({30, 0, 0}, 1, "last");
    for (Rigidbody* rb : {first, last}) rb->SetUseGravity(false);
    Step();
    first->transform().SetParent(&last->transform(), false);
    first->transform().SetLocalPosition({0, 3, 0});
    last->transform().SetPosition({40, 0, 0});
    Step();
    EXPECT_LT(glm::length(first->worldCenterOfMass() - Vector3(40, 3, 0)), 1e-4f);
}

TEST_F(PhysicsBody, NonFiniteWritesAreRefusedAndLogged) {
    Rigidbody* rb = Ball({0, 5, 0});
    rb->SetUseGravity(false);
    LogCapture log;
    const float nan = std::nanf("");
    rb->SetVelocity({nan, 0, 0});
    rb->SetAngularVelocity({0, INFINITY, 0});
    rb->SetPosition({0, nan, 0});
    rb->AddForce({nan, 0, 0});
    rb->AddTorque({0, 0, nan});
    // The force itself is finite; only the point is broken. The zero velocity checked at the end
    // shows that the whole call was dropped.
    rb->AddForceAtPosition({1, 0, 0}, {nan, 0, 0});
    EXPECT_TRUE(log.Contains("invalid velocity"));
    EXPECT_TRUE(log.Contains("invalid angular velocity"));
    EXPECT_TRUE(log.Contains("invalid position"));
    EXPECT_TRUE(log.Contains("invalid force"));
    EXPECT_TRUE(log.Contains("invalid torque"));
    rb->transform().SetPosition({nan, 0, 0});  // a broken transform is not synced either
    Step();
    EXPECT_TRUE(std::isfinite(rb->worldCenterOfMass().x));
    // With no gravity, a single accepted write would leave a non-zero or NaN velocity here.
    EXPECT_EQ(rb->velocity(), Vector3(0.0f));
    EXPECT_EQ(rb->angularVelocity(), Vector3(0.0f));
}

TEST_F(PhysicsBody, SurvivesWorldResetAndRestoresDefaults) {
    Physics::IgnoreLayerCollision(3, 4);
    Ball({0, 5, 0});
    Step();
    World::Reset();
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 4));
    // A new ball is made, and the old one is not touched after the reset. Five steps of gravity
    // give about -0.98 m/s, which shows that bodies still simulate.
    Rigidbody* rb = Ball({0, 5, 0});
    Step(5);
    EXPECT_LT(rb->velocity().y, -0.5f);
}

struct ExplosionCase {
    float distance;  // from the explosion to the sphere's surface
    float radius;
    float expectedDv;  // force 1000 on a 1 kg body in force mode over one step: 20 × falloff
};

class PhysicsExplosion : public testutil::PhysicsWorld, public ::testing::WithParamInterface<ExplosionCase> {};

TEST_P(PhysicsExplosion, FallsOffLinearlyWithDistanceToTheSurface) {
    const auto c = GetParam();
    // Ball() makes a 0.5 m radius by default, so the centre is placed that much further out than
    // the surface distance.
    Rigidbody* rb = Ball({c.distance + 0.5f, 5, 0});
    rb->SetUseGravity(false);
    rb->AddExplosionForce(1000.0f, {0, 5, 0}, c.radius);
    Step();
    EXPECT_NEAR(rb->velocity().x, c.expectedDv, 1e-3f);
    EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(rb->angularVelocity()), 0.0f, 1e-4f);
}

// The share is 1 - distance / radius: 7.5 of 10 leaves 0.25 × 20 = 5, and beyond the radius
// nothing. A radius of 0 means no falloff, so even 50 m away the full 20 arrives.
INSTANTIATE_TEST_SUITE_P(PhysicsTable, PhysicsExplosion,
                         ::testing::Values(ExplosionCase{0.0f, 10, 20}, ExplosionCase{5.0f, 10, 10}, ExplosionCase{7.5f, 10, 5},
                                           ExplosionCase{10.5f, 10, 0}, ExplosionCase{50.0f, 0, 20}));

TEST_F(PhysicsBody, ExplosionUpwardsModifierLifts) {
    Rigidbody* rb = Ball({3, 5, 0});
    rb->SetUseGravity(false);
    // Blast and ball share the height 5, so without the modifier of 2.5 the push would have no
    // vertical part.
    rb->AddExplosionForce(1000.0f, {0, 5, 0}, 0, 2.5f);
    Step();
    EXPECT_GT(rb->velocity().y, 0.5f * rb->velocity().x);
}

}  // namespace

namespace {

// A 0.1 m ball at 60 m/s moves 1.2 m a step: without continuous collision it passes a 5 cm
// plate between two steps. With it, the sweep stops the move on a still plate; a plate with a
// rigidbody of its own (here kinematic) is not swept against.
TEST_F(PhysicsBody, ContinuousCollisionStopsAFastBodyOnStillScenery) {
    struct Case {
        const char* what;
        bool continuous;
        bool plateMoves;
        bool stops;
    };
    const Case cases[] = {
        {"off", false, false, false},
        {"on", true, false, true},
        {"on, the plate a body", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty world, otherwise the previous plate would still be in the
        // way.
        World::Reset();
        auto* plate = Object::Create("plate");
        plate->AddComponent<BoxCollider>()->SetSize({4, 0.05f, 4});
        if (c.plateMoves) plate->AddComponent<Rigidbody>()->SetIsKinematic(true);
        Rigidbody* ball = Ball({0, 3, 0}, 0.1f);
        ball->SetUseGravity(false);
        ball->SetVelocity({0, -60, 0});
        if (c.continuous) ball->SetContinuousCollision(0.05f, 0.08f);
        EXPECT_FLOAT_EQ(ball->ccdSweptSphereRadius(), c.continuous ? 0.08f : 0.0f);
        // Unhindered, the centre goes 3, 1.8, 0.6, -0.6 and never overlaps the plate at the end of
        // a step; after ten steps it is at about -9.
        Step(10);
        EXPECT_EQ(ball->position().y > 0.0f, c.stops) << "y " << ball->position().y;
    }
}

}  // namespace
