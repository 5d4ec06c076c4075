#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "CharacterTestUtil.h"
#include "TestWorld.h"
#include "characters/Body.h"
#include "characters/BodyController.h"
#include "characters/BodyMotion.h"
#include "characters/ColliderController.h"
#include "characters/CollisionProbe.h"
#include "characters/HandAction.h"
#include "characters/Ragdoll.h"
#include "engine/Object.h"
#include "engine/physics/Collider.h"
#include "core/Names.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "match/Logic.h"
#include "scenes/BodyCrowd.h"
#include "scenes/BodyScene.h"

namespace {

using engine::Vector3;
using tumble::Body;
using tumble::BodyScene;
using tumble::CollisionProbe;
using RoleState = tumble::GameConstants::RoleState;
using Motion = engine::ConfigurableJointMotion;
namespace Math3 = engine::Math3;

constexpr float kStep = 0.02f;
constexpr int kStepsPerSecond = 50;

Vector3 Pos(const tumble::BodyEntity& part) { return part.transform->transform().position(); }
float Radius(const tumble::BodyEntity& part) { return part.transform->GetComponent<engine::SphereCollider>()->radius(); }

class HandsTest : public testutil::BodyTestWorld {
protected:
    void Steps(int n) { Frames(n, kStep); }

    /// Knocks the bodies down where they stand and steps until all have stood up again, then
    /// past the stand-up's 3 s without hand and foot colliders, so the hands can touch things.
    void StandUp(std::initializer_list<Body*> bodies) {
        for (Body* b : bodies) b->state = RoleState::Spawning;
        auto allUp = [&] {
            for (Body* b : bodies)
                if (!b->isStandUp) return false;
            return true;
        };
        for (int i = 0; i < 20 * kStepsPerSecond && !allUp(); ++i) Steps(1);
        ASSERT_TRUE(allUp());
        Steps(kStepsPerSecond * 7 / 2);
        for (Body* b : bodies) ASSERT_EQ(b->state, RoleState::Idle);
    }

    /// Where the right hand's reach aims, relative to the ball, for a body standing as it is:
    /// the arm reaches out straight ahead for half a second, then hangs down again for a second.
    void MeasureReach(BodyScene& scene) {
        CollisionProbe& hand = *scene.body->ragdoll->partRightHand.sensor.Get();
        scene.controls->rightExtend = 1.0f;
        Steps(kStepsPerSecond / 2);
        reachFromBall = hand.targetPosition - Pos(scene.body->ragdoll->partBall);
        scene.controls->rightExtend = 0.0f;
        Steps(kStepsPerSecond);
    }

    /// A wall across the right hand's reach, with its face 0.17 m short of where the reach aims,
    /// so a pressing hand touches it within the 0.2 m a contact grab allows and with its centre
    /// more than 0.2 m out from the aim along the wall's normal, as a standing body's grab needs.
    /// A pressing hand pushes its body back, and then a fresh reach no longer gets that far: so
    /// each reach gets a wall of its own, placed from where the body now stands (the arm hangs
    /// down meanwhile, so no wall appears around the hand).
    void PlaceWall(const BodyScene& scene) {
        if (wall) engine::Object::Destroy(wall);
        const Vector3 target = Pos(scene.body->ragdoll->partBall) + reachFromBall;
        wallFace = target.z - 0.17f;
        wall = testutil::MakeBox(Vector3(target.x, target.y, wallFace + 0.2f), Vector3(2.0f, 2.0f, 0.4f), "Untagged");
    }

    /// The arm hangs down for half a second, then reaches at a wall placed anew.
    void ReachAgain(BodyScene& scene) {
        scene.controls->rightExtend = 0.0f;
        Steps(kStepsPerSecond / 2);
        PlaceWall(scene);
        scene.controls->rightExtend = 1.0f;
    }

    /// Reaches at the wall until the right hand holds it: a second each reach, a fresh wall and
    /// reach after each miss (the window a standing body's grab needs is a few centimetres deep,
    /// and the body sways by more). False after `reaches` misses.
    bool ReachUntilHeld(BodyScene& scene, int reaches = 4) {
        const CollisionProbe& hand = *scene.body->ragdoll->partRightHand.sensor.Get();
        for (int r = 0; r < reaches; ++r) {
            if (r > 0) ReachAgain(scene);
            scene.controls->rightExtend = 1.0f;
            for (int i = 0; i < kStepsPerSecond; ++i) {
                Steps(1);
                if (hand.grabJoint) return true;
            }
        }
        return false;
    }

    /// A standing body whose right hand reaches straight ahead with grab on, until the hand
    /// holds the wall.
    void ReachAndHold(BodyScene& scene) {
        StandUp({scene.body});
        MeasureReach(scene);
        PlaceWall(scene);
        scene.controls->rightGrab = true;
        ASSERT_TRUE(ReachUntilHeld(scene)) << "the reaching hand never took hold of the wall";
    }

    engine::Object* wall = nullptr;
    float wallFace = 0.0f;
    Vector3 reachFromBall{0.0f};
};

// The wall is static: the lock pins the hand to the world where it touched.
void ExpectFixedWorldLock(const CollisionProbe& hand) {
    const engine::ConfigurableJoint& joint = *hand.grabJoint.Get();
    for (int axis = 0; axis < 6; ++axis) EXPECT_EQ(joint.motion(axis), Motion::Locked) << "axis " << axis;
    EXPECT_EQ(joint.connectedBody(), nullptr);
    EXPECT_FALSE(hand.grabBody);
}

TEST_F(HandsTest, AHandWithGrabOnHoldsTheWallItTouchesAndLetsGoWhenGrabGoesOff) {
    BodyScene scene = BodyScene::Create();
    Body& body = *scene.body;
    ReachAndHold(scene);
    CollisionProbe& hand = *body.ragdoll->partRightHand.sensor.Get();
    CollisionProbe& other = *body.ragdoll->partLeftHand.sensor.Get();
    ExpectFixedWorldLock(hand);
    EXPECT_EQ(hand.grabObject.Get(), wall);
    EXPECT_TRUE(body.grabManager->IsGrabbed(wall));
    EXPECT_FALSE(other.grabJoint) << "the other hand was not asked to grab";

    // Held: the hand stays where it took hold while the holding arm pulls the body after it (the
    // lock gives a few centimetres while the target search draws the reach onto the wall).
    const Vector3 held = Pos(body.ragdoll->partRightHand);
    EXPECT_LE(held.z, wallFace) << "the hand holds the wall from its near side";
    for (int i = 0; i < 2 * kStepsPerSecond; ++i) {
        Steps(1);
        ASSERT_TRUE(hand.grabJoint) << "step " << i;
        ASSERT_LT(Math3::Distance(Pos(body.ragdoll->partRightHand), held), 0.06f) << "step " << i;
    }
    EXPECT_TRUE(body.hasGrabbed);

    // Grab off: the lock goes at the next physics step, the bookkeeping forgets the wall and the
    // arm, no longer reaching, falls away from it.
    scene.controls->rightGrab = false;
    scene.controls->rightExtend = 0.0f;
    Steps(2);
    EXPECT_FALSE(hand.grabJoint);
    EXPECT_FALSE(hand.grabObject);
    EXPECT_FALSE(body.grabManager->hasGrabbed());
    EXPECT_FALSE(body.grabManager->IsGrabbed(wall));
    Steps(kStepsPerSecond);
    EXPECT_FALSE(body.hasGrabbed);
    EXPECT_GT(Math3::Distance(Pos(body.ragdoll->partRightHand), held), 0.15f);
    EXPECT_FALSE(hand.grabJoint);
}

TEST_F(HandsTest, AGrabAskedAgainRightAfterLettingGoWaitsForTheArmingDelay) {
    BodyScene scene = BodyScene::Create();
    Body& body = *scene.body;
    ReachAndHold(scene);
    CollisionProbe& hand = *body.ragdoll->partRightHand.sensor.Get();

    scene.controls->rightGrab = false;
    Steps(2);
    ASSERT_FALSE(hand.grabJoint);
    // Asked again at the same look pitch, the switch stays off for 0.2 s (ten steps), so a hand
    // that lets go of a ledge does not snap straight back onto it.
    scene.controls->rightGrab = true;
    for (int i = 0; i < 9; ++i) {
        Steps(1);
        ASSERT_FALSE(hand.grab) << "step " << i;
        ASSERT_FALSE(hand.grabJoint) << "step " << i;
    }
    Steps(3);
    EXPECT_TRUE(hand.grab);
    ASSERT_TRUE(ReachUntilHeld(scene));
    ExpectFixedWorldLock(hand);
    EXPECT_EQ(hand.grabObject.Get(), wall);
}

TEST_F(HandsTest, AReleasedHandDoesNotGrabAgainForTheAskedBlockTime) {
    BodyScene scene = BodyScene::Create();
    Body& body = *scene.body;
    ReachAndHold(scene);
    CollisionProbe& hand = *body.ragdoll->partRightHand.sensor.Get();
    int wallTouches = 0;
    hand.onCollideTap = [&](engine::Object&, const Vector3& point, const engine::PhysicMaterial*, const Vector3&) {
        if (std::fabs(point.z - wallFace) < 0.03f) ++wallTouches;
    };

    // The body lets go with a 2 s block while the player goes on asking to grab; meanwhile the
    // hand reaches at the wall again and touches it.
    constexpr int kBlockSteps = 2 * kStepsPerSecond;
    body.ReleaseGrab(2.0f);
    EXPECT_FALSE(hand.grabJoint);
    EXPECT_FALSE(body.grabManager->hasGrabbed());
    ReachAgain(scene);
    for (int i = kStepsPerSecond / 2; i < kBlockSteps - 1; ++i) {
        Steps(1);
        ASSERT_FALSE(hand.grabJoint) << "grabbed again " << i + 1 << " steps into a " << kBlockSteps << "-step block";
    }
    EXPECT_TRUE(hand.grab) << "the switch stayed on: only the block kept the hand off";
    EXPECT_GT(wallTouches, 0) << "the hand never touched the wall while blocked";

    // Once the block has run out, the next reach holds again.
    Steps(1);
    ReachAgain(scene);
    ASSERT_TRUE(ReachUntilHeld(scene)) << "the block ran out but the hand did not take hold";
    EXPECT_EQ(hand.grabObject.Get(), wall);
}

// A "Target"-tagged grab point a little to the side of where a reaching hand aims: the hands'
// search finds it on the grab layers, makes it the hand's grab filter, and the arm drive takes
// the hand over to it. With no grab layers the search sees nothing.
TEST_F(HandsTest, AReachingHandFindsATargetBesideItsAimAndGoesToIt) {
    float nearest[2] = {1e9f, 1e9f};
    float touching = 0.0f;
    for (const bool layers : {true, false}) {
        SCOPED_TRACE(layers ? "grab layers set" : "no grab layers");
        TearDown();
        SetUp();
        BodyScene scene = BodyScene::Create();
        Body& body = *scene.body;
        if (!layers) body.motionControl->grabLayers = 0;
        StandUp({&body});
        MeasureReach(scene);
        CollisionProbe& hand = *body.ragdoll->partRightHand.sensor.Get();
        const Vector3 spot = Pos(body.ragdoll->partBall) + reachFromBall + Vector3(0.15f, 0.0f, 0.0f);
        engine::Object* target = testutil::MakeBox(spot, Vector3(0.06f), tumble::names::kTagTarget);
        touching = Radius(body.ragdoll->partRightHand) + 0.06f;

        scene.controls->rightExtend = 1.0f;
        bool filtered = false;
        for (int i = 0; i < kStepsPerSecond; ++i) {
            Steps(1);
            filtered = filtered || hand.grabFilter.Get() == target->GetComponent<engine::Collider>();
            nearest[layers ? 0 : 1] =
                std::min(nearest[layers ? 0 : 1], Math3::Distance(Pos(body.ragdoll->partRightHand), spot));
        }
        EXPECT_EQ(filtered, layers);
    }
    // Drawn to the target, the hand's sphere comes to rest against the box.
    EXPECT_LT(nearest[0], touching);
}

// A body that carries a ball stands up with it held overhead: both arms reach straight up,
// whatever the look pitch, while a body without one keeps its arms down.
TEST_F(HandsTest, ABodyCarryingABallStandsUpWithBothHandsOverItsHead) {
    tumble::BodyCrowd crowd = tumble::BodyCrowd::Create(2, 3.0f);
    BodyScene& lifter = crowd.bodies[0];
    BodyScene& empty = crowd.bodies[1];
    ASSERT_TRUE(lifter.body->AddBulletCount(1, 1, -1));
    for (BodyScene* s : {&lifter, &empty}) s->controls->targetPitchAngle = 30.0f;
    StandUp({lifter.body, empty.body});
    Steps(kStepsPerSecond);

    ASSERT_TRUE(lifter.body->isLift());
    EXPECT_FALSE(empty.body->isLift());
    EXPECT_FLOAT_EQ(lifter.controls->leftExtend, 1.0f);
    EXPECT_FLOAT_EQ(lifter.controls->rightExtend, 1.0f);
    EXPECT_FLOAT_EQ(lifter.body->motionControl->hands->targetPitchAngle, -90.0f);
    EXPECT_FLOAT_EQ(empty.body->motionControl->hands->targetPitchAngle, 30.0f);

    const tumble::Ragdoll& up = *lifter.body->ragdoll.Get();
    const tumble::Ragdoll& down = *empty.body->ragdoll.Get();
    for (int i = 0; i < kStepsPerSecond; ++i) {
        Steps(1);
        // The skull sits on the neck: its top is a diameter above the head's origin.
        const float headTop = Pos(up.partHead).y + 2.0f * Radius(up.partHead);
        for (const tumble::BodyEntity* hand : {&up.partLeftHand, &up.partRightHand}) {
            ASSERT_GT(Pos(*hand).y, headTop) << "step " << i;
            // Straight up: the arm's reach goes to a point right above its shoulder.
            const CollisionProbe& sensor = *hand->sensor.Get();
            const Vector3 shoulder = Pos(hand == &up.partLeftHand ? up.partLeftArm : up.partRightArm);
            ASSERT_NEAR(sensor.targetPosition.x, shoulder.x, 0.05f) << "step " << i;
            ASSERT_NEAR(sensor.targetPosition.z, shoulder.z, 0.05f) << "step " << i;
            ASSERT_NEAR(sensor.targetPosition.y - shoulder.y, up.handLength, 0.05f) << "step " << i;
        }
        for (const tumble::BodyEntity* hand : {&down.partLeftHand, &down.partRightHand})
            ASSERT_LT(Pos(*hand).y, Pos(down.partHead).y + 2.0f * Radius(down.partHead)) << "step " << i;
    }
}

}  // namespace
