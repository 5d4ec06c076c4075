/*
 * Steps a real physics world to check how character hands and feet report contacts, how grabs
 * begin and end, and how ground contacts turn into speed and force. Tests use either one sensor
 * sphere under a bookkeeping root or full ragdoll characters. They set switches on a
 * CollisionProbe, step with Frames so that the physics can act on them, then read the outcome from
 * the probe, its ColliderController and the bodies involved. Part of the grab state is static and
 * shared by the controllers, so tests that loop over cases reset both the world and the class
 * statics before building anything.
 */
#include <gtest/gtest.h>

#include "CharacterTestUtil.h"
#include "TestWorld.h"
#include "characters/ColliderController.h"
#include "characters/CollisionProbe.h"
#include "characters/Ragdoll.h"
#include "characters/RagdollTemplates.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "match/GameController.h"
#include "match/LiveMatchSide.h"

using tumble::ColliderController;
using tumble::CollisionProbe;
using tumble::Ragdoll;

namespace {

/// A lone sensor sphere under a character root that carries the bookkeeping.
struct Probe {
    engine::Object* root;
    CollisionProbe* sensor;
    ColliderController* controller;
};

// The controller sits on the root and the sensor on a child, so what the sensor reports has to
// travel up the hierarchy. The hand is a 1 kg rigid body that falls unless the test turns its
// gravity off.
Probe MakeProbe(const engine::Vector3& at, float radius = 0.1f) {
    engine::Object* root = engine::Object::Create("character");
    auto* controller = root->AddComponent<ColliderController>();
    engine::Object* hand = engine::Object::Create("hand", &root->transform());
    hand->transform().SetPosition(at);
    hand->AddComponent<engine::Rigidbody>()->SetMass(1.0f);
    hand->AddComponent<engine::SphereCollider>()->SetRadius(radius);
    auto* sensor = hand->AddComponent<CollisionProbe>();
    return {root, sensor, controller};
}

// The ball carries the body and the controller, while the ragdoll sits among its children. These
// are plain pointers, so a world reset ends their use and the character must be built again.
struct Character {
    engine::Object* ball;
    testutil::TestBody* body;
    Ragdoll* ragdoll;
    ColliderController* controller;
};

// The player flag becomes the answer of IsPlayerBody, which separates human grabs from bot grabs
// in the tests below. The body gets its match links and its ragdoll by hand here, before any frame
// runs.
Character MakeCharacter(const engine::Vector3& at, bool player) {
    engine::Object* ball = tumble::CreateBoundRagdoll(at);
    auto* body = ball->AddComponent<testutil::TestBody>(player);
    body->HandMatch(testutil::LiveMatchLinks());
    body->ragdoll = ball->GetComponentInChildren<Ragdoll>();
    return {ball, body, body->ragdoll.Get(), ball->GetComponent<ColliderController>()};
}

// Asks a hand to take hold of a collider at its centre (the arm drive's filtered grab).
void GrabWith(CollisionProbe& hand, engine::Collider& target) {
    // Only the wish is stated here; the joint appears during later frames, so callers step the
    // world before they check it. The filter limits the grab to this one collider.
    hand.grabFilter = &target;
    hand.grabPosition = target.transform().position();
    hand.grab = true;
}

using ContactTest = testutil::TestWorld;

}  // namespace

TEST_F(ContactTest, GroundCountsUpToFiftyDegreesOnGroundTagsOnly) {
    struct Case {
        float tilt;
        const char* tag;
        bool ground;
    };
    // 50 and 60 degrees bracket the slope limit with the same tag. The untagged 50 degree slope
    // shows that a good angle is not enough, and the last two cases show that other tags than
    // Ground count as well.
    for (const Case& c : {Case{50.0f, "Ground", true}, Case{60.0f, "Ground", false}, Case{50.0f, "Untagged", false},
                          Case{0.0f, "effectpos", true}, Case{20.0f, "towergear", true}}) {
        engine::World::Reset();
        tumble::ClassStatics::ResetAll();
        engine::Object* slope = testutil::MakeBox({0.0f, 0.0f, 0.0f}, {6.0f, 1.0f, 6.0f}, c.tag, c.tilt);
        // Start just above the slope's surface, along its normal.
        const engine::Vector3 normal = slope->transform().up();
        // Half the slab's thickness (0.5) plus the sphere's radius (0.1) leaves a gap of 0.01, so
        // the sphere starts free of the surface and meets it by falling.
        Probe p = MakeProbe(normal * 0.61f);
        p.sensor->groundCheck = true;
        // Starts far from every tilt in the table, so the angle check after the loop passes only
        // if a contact has written a new value.
        p.sensor->setGroundAngle(90.0f);
        bool everGround = false;
        for (int i = 0; i < 20; ++i) {
            // Order matters: the frame brings in contacts, the controller is read, and only then
            // does PostPhysicsStep close the step. Read after closing, onGround would be false
            // even on good ground, hence the result is gathered in everGround.
            Frames(1);
            everGround = everGround || p.controller->onGround();
            if (p.controller->onGround()) {
                EXPECT_TRUE(p.controller->IsStanding(slope));
            }
            p.controller->PostPhysicsStep();
        }
        EXPECT_EQ(everGround, c.ground) << c.tilt << " " << c.tag;
        // The sensor keeps its own flag when the controller's step closes, so it can still be read
        // after the loop.
        EXPECT_EQ(p.sensor->onGround, c.ground) << c.tilt << " " << c.tag;
        if (c.ground) {
            EXPECT_NEAR(p.sensor->groundAngle(), c.tilt, 2.0f) << c.tilt << " " << c.tag;
        }
        // The step closes: without a new report the body no longer stands.
        EXPECT_FALSE(p.controller->onGround());
    }
}

TEST_F(ContactTest, ContactGrabRecordsWhatItHoldsAndForgetsItOnRelease) {
    struct Case {
        const char* tag;
        bool grabs;
    };
    for (const Case& c : {Case{"Untagged", true}, Case{"NoGrab", false}, Case{"item", false}}) {
        engine::World::Reset();
        tumble::ClassStatics::ResetAll();
        engine::Object* wall = testutil::MakeBox({0.0f, -0.5f, 0.0f}, {4.0f, 1.0f, 4.0f}, c.tag);
        // The box's top lies at y = 0, so the sphere's underside starts 0.01 above it and gravity
        // makes the contact.
        Probe p = MakeProbe({0.0f, 0.11f, 0.0f});
        // No filter is set, so this is a grab by touch: whatever the hand meets is taken if its
        // tag allows it.
        p.sensor->grab = true;
        p.sensor->targetPosition = {0.0f, 0.0f, 0.0f};
        Frames(10);
        EXPECT_EQ(static_cast<bool>(p.sensor->grabJoint), c.grabs) << c.tag;
        EXPECT_EQ(p.controller->hasGrabbed(), c.grabs) << c.tag;
        if (!c.grabs) continue;
        EXPECT_EQ(p.sensor->grabObject.Get(), wall);
        // Ten frames of holding must still leave a single record, not one for each frame.
        ASSERT_EQ(p.controller->grabbedObjects.size(), 1u);
        EXPECT_EQ(p.controller->grabbedObjects[0].Get(), wall);
        EXPECT_TRUE(p.controller->IsGrabbed(wall));

        // Turning the switch off does nothing by itself; the joint and the records go during the
        // frames that follow.
        p.sensor->grab = false;
        Frames(3);
        EXPECT_FALSE(p.sensor->grabJoint);
        EXPECT_FALSE(p.sensor->grabObject);
        EXPECT_FALSE(p.controller->hasGrabbed());
        EXPECT_TRUE(p.controller->grabbedObjects.empty());
    }
}

TEST_F(ContactTest, GrabOfADestroyedObjectIsDropped) {
    engine::Object* crate = engine::Object::Create("crate");
    crate->transform().SetPosition({0.0f, 1.0f, 0.0f});
    crate->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    auto* box = crate->AddComponent<engine::BoxCollider>();
    Probe p = MakeProbe({0.0f, 1.7f, 0.0f});
    // With gravity off on both bodies, neither drifts away before the grab takes hold.
    p.sensor->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
    GrabWith(*p.sensor, *box);
    Frames(3);
    ASSERT_TRUE(p.controller->hasGrabbed());
    EXPECT_EQ(p.sensor->grabBody.Get(), crate->GetComponent<engine::Rigidbody>());

    // The grab switch stays on, so the hand has to let go because its object is gone, not because
    // it was told to release.
    engine::Object::Destroy(crate);
    p.sensor->grabFilter.Reset();
    Frames(3);
    EXPECT_FALSE(p.controller->hasGrabbed());
    EXPECT_FALSE(p.sensor->grabJoint);
    // This record is static, so an entry left behind would outlast the grab and be seen by other
    // controllers.
    EXPECT_TRUE(ColliderController::grabStartPositions.empty());
}

// Characters stand 1 m apart in the air: a right hand then sits next to the neighbour's left
// upper arm, and a left hand next to the neighbour's right upper arm.
TEST_F(ContactTest, GrabbedByHumanLastsWhileSomeHandHoldsTheBody) {
    Character grabber = MakeCharacter({0.0f, 3.0f, 0.0f}, true);
    Character held = MakeCharacter({1.0f, 3.0f, 0.0f}, true);
    Character second = MakeCharacter({2.0f, 3.0f, 0.0f}, true);
    CollisionProbe& first = *grabber.ragdoll->partRightHand.sensor.Get();
    CollisionProbe& other = *second.ragdoll->partLeftHand.sensor.Get();
    GrabWith(first, *held.ragdoll->partLeftArm.collider.Get());
    Frames(3);
    ASSERT_TRUE(first.grabJoint);
    // The held body points to the grabbing body, while the list of held objects is kept on the
    // grabber's controller.
    EXPECT_EQ(held.body->grabbedByHuman.Get(), grabber.body);
    EXPECT_EQ(grabber.controller->grabbedObjects.size(), 1u);
    GrabWith(other, *held.ragdoll->partRightArm.collider.Get());
    Frames(3);
    ASSERT_TRUE(other.grabJoint);
    EXPECT_EQ(held.body->grabbedByHuman.Get(), second.body);  // the newest taker of a fresh part

    // The newest holder lets go first. The reference must fall back to the remaining hand rather
    // than become empty, which a single overwritten pointer could not do.
    other.grab = false;
    Frames(2);
    EXPECT_EQ(held.body->grabbedByHuman.Get(), grabber.body);  // back to the hand still holding
    first.grab = false;
    Frames(2);
    EXPECT_FALSE(held.body->grabbedByHuman);
    EXPECT_FALSE(grabber.controller->hasGrabbed());
    EXPECT_FALSE(second.controller->hasGrabbed());
    EXPECT_TRUE(ColliderController::grabStartPositions.empty());

    // A reset of the held body (its respawn) clears it too.
    first.grab = true;
    Frames(2);
    ASSERT_EQ(held.body->grabbedByHuman.Get(), grabber.body);
    // Called on the held character's controller, not the grabber's. It acts at once, with no frame
    // in between, although the grabbing hand's switch is still on.
    held.controller->GrabReset();
    EXPECT_FALSE(held.body->grabbedByHuman);
}

// A hand that takes another body by the arm drags it along (and hangs on as a dead weight),
// except while the match waits before its ready phase; without a match controller it drags.
TEST_F(ContactTest, ArmGrabDragsTheBodyUnlessTheMatchIsBeforeItsReadyPhase) {
    struct Case {
        const char* name;
        tumble::RoundState roundState;  // None: no match controller
        bool drags;
    };
    const Case cases[] = {
        {"no match controller", tumble::RoundState::None, true},
        {"before the ready phase", tumble::RoundState::BeforeReady, false},
        {"ready count-down", tumble::RoundState::Ready, true},
        {"playing", tumble::RoundState::Playing, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World::Reset();
        tumble::ClassStatics::ResetAll();
        // None is used as a marker here: it builds no controller at all, rather than one in that
        // state.
        if (c.roundState != tumble::RoundState::None) {
            auto* game = engine::Object::Create("Game")->AddComponent<tumble::GameController>();
            game->updateGameState(c.roundState);
            tumble::GameController::Instance = game;
        }
        Character grabber = MakeCharacter({0.0f, 3.0f, 0.0f}, true);
        Character held = MakeCharacter({1.0f, 3.0f, 0.0f}, true);
        // A contact grab (no filter): the right hand touches the neighbour's left upper arm.
        CollisionProbe& hand = *grabber.ragdoll->partRightHand.sensor.Get();
        hand.grab = true;
        hand.targetPosition = held.ragdoll->partLeftArm.transform->transform().position();
        Frames(3);
        // The grab itself must succeed in all four cases, so a missing drag cannot be explained by
        // a hand that missed.
        ASSERT_TRUE(hand.grabJoint);
        ASSERT_EQ(hand.grabObject.Get(), held.ragdoll->partLeftArm.transform.Get());
        // A drag is recorded at both ends, as a flag on the grabber and a reference on the held
        // body, and the two must agree.
        EXPECT_EQ(grabber.body->isDraging, c.drags);
        EXPECT_EQ(static_cast<bool>(held.body->dragPlayer), c.drags);
    }
}

TEST_F(ContactTest, BotGrabsLeaveGrabbedByHumanEmpty) {
    Character bot = MakeCharacter({0.0f, 3.0f, 0.0f}, false);
    Character player = MakeCharacter({1.0f, 3.0f, 0.0f}, true);
    GrabWith(*bot.ragdoll->partRightHand.sensor.Get(), *player.ragdoll->partLeftArm.collider.Get());
    Frames(3);
    // Makes sure the bot really holds something; otherwise the empty reference below would prove
    // nothing.
    ASSERT_TRUE(bot.controller->hasGrabbed());
    EXPECT_FALSE(player.body->grabbedByHuman);
}

TEST_F(ContactTest, StaticReleaseFreesEveryCharactersHandsOnThatBody) {
    Character bot = MakeCharacter({0.0f, 3.0f, 0.0f}, false);
    Character held = MakeCharacter({1.0f, 3.0f, 0.0f}, true);
    Character player = MakeCharacter({2.0f, 3.0f, 0.0f}, true);
    CollisionProbe& botHand = *bot.ragdoll->partRightHand.sensor.Get();
    CollisionProbe& playerHand = *player.ragdoll->partLeftHand.sensor.Get();
    CollisionProbe& heldHand = *held.ragdoll->partRightHand.sensor.Get();
    GrabWith(botHand, *held.ragdoll->partLeftArm.collider.Get());
    GrabWith(playerHand, *held.ragdoll->partRightArm.collider.Get());
    // A post just in front of the held body's right hand.
    const engine::Vector3 hand = heldHand.transform().position();
    // The post's edge is 0.2, so its near face lies 0.1 in front of the hand's centre.
    engine::Object* post = testutil::MakeBox(hand + engine::Vector3(0.0f, 0.0f, 0.2f), {0.2f, 0.2f, 0.2f});
    GrabWith(heldHand, *post->GetComponent<engine::Collider>());
    Frames(3);
    ASSERT_TRUE(botHand.grabJoint && playerHand.grabJoint && heldHand.grabJoint);

    // Names the body to be freed, not the hands that hold it. The joints are gone when the call
    // returns, and the second argument becomes the block time of the released hands.
    ColliderController::Release(held.ball, 1.5f);
    EXPECT_FALSE(botHand.grabJoint);
    EXPECT_FALSE(playerHand.grabJoint);
    EXPECT_TRUE(heldHand.grabJoint);  // it holds the post, not itself
    EXPECT_FALSE(bot.controller->hasGrabbed());
    EXPECT_FALSE(player.controller->hasGrabbed());
    // No frame has run since the release, so the block still has its full value.
    EXPECT_FLOAT_EQ(botHand.blockGrab, 1.5f);
    // Blocked: the switch is still on, yet no grab starts again while the block runs.
    Frames(30);
    EXPECT_FALSE(botHand.grabJoint);
}

TEST_F(ContactTest, GroundSpeedAndPushBack) {
    // Placed well away from the platforms, so the ground entries come from the explicit
    // ObjectEnter calls.
    Probe p = MakeProbe({0.0f, 5.0f, 0.0f});
    auto platform = [](const engine::Vector3& at, const engine::Vector3& v, float mass) {
        engine::Object* o = testutil::MakeBox(at, {1.0f, 0.2f, 1.0f});
        auto* rb = o->AddComponent<engine::Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetMass(mass);
        rb->SetVelocity(v);
        return o;
    };
    engine::Object* a = platform({5, 0, 0}, {1, 0, -3}, 1.0f);
    engine::Object* b = platform({-5, 0, 0}, {-2, 0, 1}, 1.0f);
    engine::Object* still = testutil::MakeBox({0, -3, 0}, {1, 1, 1});
    p.controller->ObjectEnter(*a);
    p.controller->ObjectEnter(*b);
    // Entering the same object twice must not add a second entry, which would also skew the shares
    // of a distributed force.
    p.controller->ObjectEnter(*a);
    EXPECT_EQ(p.controller->groundObjects.size(), 2u);
    // Each axis takes the value of largest magnitude and keeps its sign: x from 1 and -2 gives -2,
    // z from -3 and 1 gives -3. A sum would give -1 and -2 instead.
    const engine::Vector3 s = p.controller->groudSpeed();
    EXPECT_FLOAT_EQ(s.x, -2.0f);
    EXPECT_FLOAT_EQ(s.z, -3.0f);

    // Two ground entries, one without a rigid body: the rigid one gets half, clamped to
    // mass / step × 10 = 500 N for 1 kg.
    p.controller->PostPhysicsStep();
    // Closing the step has dropped the earlier entries, so b takes no share: 100 N over two
    // entries gives 50 N each, far below the clamp.
    p.controller->ObjectEnter(*a);
    p.controller->ObjectEnter(*still);
    const engine::Vector3 before = a->GetComponent<engine::Rigidbody>()->velocity();
    p.controller->DistributeForce({0.0f, 100.0f, 0.0f}, a->transform().position());
    Frames(2);
    const float dv = a->GetComponent<engine::Rigidbody>()->velocity().y - before.y;
    // 50 N on 1 kg for one 0.02 s step adds 1 m/s. Two frames have run, so a force applied in both
    // would show up as 2 m/s.
    EXPECT_NEAR(dv, 50.0f * 0.02f, 0.05f);
}
