/*
 * Tests what touching bodies cause: the enter, stay and exit calls their components get, the
 * filters that stop two colliders from meeting, and the materials that decide friction and bounce.
 * Many tests attach a ContactRecorder, which logs a call as its kind and the other object's name
 * ("enter:floor", "tstay:ball"), then run Step() and compare the log. Filter and component changes
 * made between steps are expected to show in the next step. Changes made from inside a contact
 * call wait until the calls of that step are delivered, which the Meddler and Grabber components
 * check from within.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsTestUtil.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicMaterial.h"

using namespace engine;
using testutil::ContactRecorder;

namespace {

class PhysicsContacts : public testutil::PhysicsWorld {};

TEST_F(PhysicsContacts, RestingBoxGetsEnterThenStayEveryStepThenExit) {
    Object* floor = Floor();
    auto* floorLog = floor->AddComponent<ContactRecorder>();
    // The box starts exactly on the floor's surface at y = 0, so the contact begins in the first
    // step.
    Rigidbody* box = Box({0, 0.5f, 0}, 2.0f);
    auto* boxLog = box->object().AddComponent<ContactRecorder>();
    Step();
    ASSERT_EQ(boxLog->calls, std::vector<std::string>{"enter:floor"});
    EXPECT_EQ(floorLog->calls, std::vector<std::string>{"enter:box"});
    Step(10);
    EXPECT_EQ(boxLog->Count("stay:floor"), 10);
    EXPECT_EQ(boxLog->calls.size(), 11u);

    // A reference to the recorder's latest report, so everything read through it has to be read
    // before the box is moved away and the exit replaces it.
    const Collision& r = boxLog->last;
    ASSERT_GT(r.contactCount(), 0);
    for (const ContactPoint& p : r.contacts) {
        EXPECT_GT(p.normal.y, 0.99f) << "normals point toward the receiver";
        EXPECT_EQ(p.thisCollider, box->GetComponent<Collider>());
    }
    // Holding 2 kg for one step takes 2 × 9.81 × 0.02 = 0.39 N·s.
    EXPECT_NEAR(r.impulse.y, 2.0f * 9.81f * 0.02f, 0.05f) << "the floor carries the box's weight";
    // The floor is a collider without a body, so the report names its object but has no rigidbody.
    EXPECT_EQ(r.rigidbody, nullptr);
    EXPECT_EQ(r.gameObject, floor);
    // The floor's report describes the same contact from the other side, so normal and impulse
    // change sign.
    EXPECT_LT(floorLog->last.contacts.at(0).normal.y, -0.99f);
    EXPECT_NEAR(floorLog->last.impulse.y, -r.impulse.y, 1e-5f);
    EXPECT_EQ(floorLog->last.rigidbody, box);

    box->transform().SetPosition({0, 3, 0});
    Step();
    EXPECT_EQ(boxLog->calls.back(), "exit:floor");
    EXPECT_EQ(floorLog->calls.back(), "exit:box");
    EXPECT_EQ(boxLog->last.contactCount(), 0);
}

TEST_F(PhysicsContacts, ImpactReportsRelativeVelocityTowardTheReceiver) {
    Floor();
    Rigidbody* ball = Ball({0, 0.55f, 0});
    auto* log = ball->object().AddComponent<ContactRecorder>();
    ball->SetVelocity({0, -5, 0});
    // Stops at the first call, so that last still holds the enter report and not a later stay. The
    // gap of 0.05 m is less than one step's 0.1 m at 5 m/s, so five steps are ample.
    for (int i = 0; i < 5 && log->calls.empty(); ++i) Step();
    ASSERT_FALSE(log->calls.empty());
    ASSERT_EQ(log->calls.at(0), "enter:floor");
    // The floor moves at about +5 relative to the falling ball (plus what gravity added).
    EXPECT_NEAR(log->last.relativeVelocity.y, 5.0f, 0.3f);
    EXPECT_NEAR(log->last.relativeVelocity.x, 0.0f, 1e-4f);
}

TEST_F(PhysicsContacts, CompoundBodyReportsToTheColliderObjectAndTheBodyObject) {
    Floor();
    auto* root = Object::Create("root");
    root->transform().SetPosition({0, 2, 0});
    auto* rb = root->AddComponent<Rigidbody>();
    auto* foot = Object::Create("foot", &root->transform());
    foot->transform().SetLocalPosition({0.5f, -1.0f, 0});
    foot->AddComponent<SphereCollider>()->SetRadius(0.25f);
    auto* rootLog = root->AddComponent<ContactRecorder>();
    auto* footLog = foot->AddComponent<ContactRecorder>();
    // The only collider sits on the child, so it belongs to the body on the root and alone decides
    // the centre of mass, 0.5 to the side.
    EXPECT_EQ(foot->GetComponent<Collider>()->attachedRigidbody(), rb);
    EXPECT_NEAR(rb->worldCenterOfMass().x, 0.5f, 1e-5f);
    Step(60);
    // One contact is reported to both the object with the collider and the object with the body,
    // once each.
    EXPECT_EQ(footLog->Count("enter:floor"), 1);
    EXPECT_EQ(rootLog->Count("enter:floor"), 1);
    EXPECT_NEAR(foot->transform().position().y, 0.25f, 0.03f);
}

TEST_F(PhysicsContacts, TriggersReportOverlapsAndDoNotPush) {
    auto* zone = Object::Create("zone");
    zone->AddComponent<BoxCollider>()->SetSize({4, 1, 4});
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactRecorder>();
    Rigidbody* ball = Ball({0, 3, 0}, 0.25f);
    auto* ballLog = ball->object().AddComponent<ContactRecorder>();
    Step(60);
    EXPECT_EQ(zoneLog->Count("tenter:ball"), 1);
    EXPECT_EQ(ballLog->Count("tenter:zone"), 1);
    EXPECT_GT(zoneLog->Count("tstay:ball"), 0);
    EXPECT_EQ(zoneLog->calls.back(), "texit:ball");
    EXPECT_LT(ball->transform().position().y, -1.0f);
    RaycastHit hit;
    // The ray ends at 5 - 4.6 = 0.4, just under the zone's top at 0.5; the ball is already below
    // and out of reach.
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 4.6f, Physics::kAllLayers, QueryTriggerInteraction::Collide));
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 4.6f, Physics::kAllLayers, QueryTriggerInteraction::Ignore));
    Physics::SetQueriesHitTriggers(false);
    // Without an explicit interaction the query follows the global switch set above.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 4.6f, Physics::kAllLayers));
}

TEST_F(PhysicsContacts, LayerMatrixAndPairSwitchesTakeEffectAtOnce) {
    Object* floor = Floor();
    floor->SetLayer(9);
    Rigidbody* a = Box({-3, 0.5f, 0}, 1, "a");
    Rigidbody* b = Box({3, 0.5f, 0}, 1, "b");
    a->object().SetLayer(12);
    Step(10);
    EXPECT_NEAR(a->transform().position().y, 0.5f, 0.02f);
    Physics::IgnoreLayerCollision(9, 12);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(12, 9));
    Physics::IgnoreCollision(b->GetComponent<Collider>(), floor->GetComponent<Collider>());
    Step(10);
    // Ten steps of free fall drop a box by 9.81 × 0.0004 × 55 = 0.22 m, from 0.5 to about 0.28.
    EXPECT_LT(a->transform().position().y, 0.35f) << "resting contact dropped when the matrix changes";
    EXPECT_LT(b->transform().position().y, 0.35f);

    // Moving a body to a colliding layer at run time takes effect at the next step.
    Rigidbody* c = Box({0, 0.5f, 5}, 1, "c");
    c->object().SetLayer(12);
    Step();
    c->object().SetLayer(0);
    // Taken after the one step in which c fell freely, about 4 mm, because from here on the floor
    // must hold it.
    const float y = c->transform().position().y;
    Step(10);
    EXPECT_NEAR(c->transform().position().y, y, 0.02f);
}

TEST_F(PhysicsContacts, APairSwitchGoesWithTheColliderThatIsDeleted) {
    // A long-lived body passes through a stream of short-lived items it ignores: its list of
    // ignored partners must not keep the items that are gone.
    Object* floor = Floor();
    Rigidbody* body = Box({0, 0.5f, 0}, 1, "body");
    Collider* bodyCollider = body->GetComponent<Collider>();
    Physics::IgnoreCollision(bodyCollider, floor->GetComponent<Collider>());
    for (int i = 0; i < 20; ++i) {
        Rigidbody* item = Box({4, 0.5f, 0}, 1, "item");
        Physics::IgnoreCollision(bodyCollider, item->GetComponent<Collider>());
        EXPECT_EQ(Physics::IgnoredPairCount(), 2u);
        Object::Destroy(&item->object());
        Step();
        EXPECT_EQ(Physics::IgnoredPairCount(), 1u) << "item " << i;
    }
    EXPECT_TRUE(Physics::GetIgnoreCollision(bodyCollider, floor->GetComponent<Collider>()));
    Object::Destroy(floor);
    Step();
    EXPECT_EQ(Physics::IgnoredPairCount(), 0u);
}

/// One input of the collision filter, switched off and back on while two colliders lie still
/// against each other (no gravity: nothing moves, so only the switch can bring the pair back).
struct SwitchCase {
    const char* name;
    // A plain function pointer, so the lambdas below cannot capture anything and get the box and
    // the floor as arguments. A call with collide = true has to make the pair collide again.
    void (*set)(Rigidbody& box, Collider& floor, bool collide);
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a case; without it,
// the raw bytes of the struct would be printed.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class PhysicsFilterSwitch : public testutil::PhysicsWorld, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(PhysicsFilterSwitch, PairEndsAtTheNextStepAndComesBackAtTheNextStep) {
    Object* floor = Floor();
    floor->SetLayer(9);
    Rigidbody* box = Box({0, 0.5f, 0}, 1, "box");
    box->object().SetLayer(12);
    box->SetUseGravity(false);
    auto* log = box->object().AddComponent<ContactRecorder>();
    Collider& floorCollider = *floor->GetComponent<Collider>();
    Step(3);
    ASSERT_EQ(log->Count("enter:floor"), 1);
    GetParam().set(*box, floorCollider, false);
    Step();
    EXPECT_EQ(log->calls.back(), "exit:floor");
    Step(3);
    EXPECT_EQ(log->calls.back(), "exit:floor") << "no contact while switched off";
    GetParam().set(*box, floorCollider, true);
    Step();
    EXPECT_EQ(log->calls.back(), "enter:floor") << "the resting pair is found again at once";
    EXPECT_EQ(log->Count("enter:floor"), 2);
}

// The setters rely on the test's layers, 9 for the floor and 12 for the box. The names end up in
// the test names through the last lambda, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    PhysicsTable, PhysicsFilterSwitch,
    ::testing::Values(
        SwitchCase{"LayerMatrix", [](Rigidbody&, Collider&, bool on) { Physics::IgnoreLayerCollision(9, 12, !on); }},
        SwitchCase{"ColliderPair",
                   [](Rigidbody& box, Collider& floor, bool on) {
                       Physics::IgnoreCollision(box.GetComponent<Collider>(), &floor, !on);
                   }},
        SwitchCase{"DetectCollisions", [](Rigidbody& box, Collider&, bool on) { box.SetDetectCollisions(on); }},
        SwitchCase{"ObjectLayer",
                   [](Rigidbody& box, Collider&, bool on) {
                       // Moves the box to a layer that ignores the floor's; the matrix entry may
                       // stay when switching back, because the box then returns to 12, where
                       // nothing is ignored.
                       if (!on) Physics::IgnoreLayerCollision(9, 13);
                       box.object().SetLayer(on ? 12 : 13);
                   }},
        SwitchCase{"FloorLayer",
                   [](Rigidbody&, Collider& floor, bool on) {
                       if (!on) Physics::IgnoreLayerCollision(12, 14);
                       floor.object().SetLayer(on ? 9 : 14);
                   }}),
    [](const ::testing::TestParamInfo<SwitchCase>& param) { return std::string(param.param.name); });

TEST_F(PhysicsContacts, AComponentAddedLaterGetsTheCallsOfTheNextStep) {
    // Objects made of colliders, bodies and joints alone get no reports built; one that gains
    // another component must get its calls from the next step on, whatever it replaced.
    Object* floor = Floor();
    Rigidbody* box = Box({0, 0.5f, 0}, 1, "box");
    auto* pin = box->object().AddComponent<FixedJoint>();
    Step(3);
    auto* floorLog = floor->AddComponent<ContactRecorder>();
    Step();
    // Box and floor were already touching before the recorder came, so its first call is a stay
    // and not an enter.
    EXPECT_EQ(floorLog->calls, std::vector<std::string>{"stay:box"});
    // Joint out, recorder in: the number of components ends up the same as before, so a check of
    // the count alone would miss the newcomer.
    Object::Destroy(pin);
    Step();  // the joint goes at the end of this frame
    auto* boxLog = box->object().AddComponent<ContactRecorder>();
    Step();  // as many components as in the last step, the newest one new
    EXPECT_EQ(boxLog->calls, std::vector<std::string>{"stay:floor"});
}

TEST_F(PhysicsContacts, BodiesCollideAgainOnceTheJointBetweenThemIsGone) {
    Rigidbody* a = Box({0, 5, 0}, 1, "a");
    a->SetIsKinematic(true);
    // The faces meet at y = 4.5: a's centre at 5 less 0.5, b's at 4 plus 0.5.
    Rigidbody* b = Box({0, 4.0f, 0}, 1, "b");  // resting against a's underside
    b->SetUseGravity(false);
    auto* log = b->object().AddComponent<ContactRecorder>();
    auto* j = b->object().AddComponent<FixedJoint>();
    j->SetConnectedBody(a);
    Step(3);
    // While the joint connects them, the two bodies do not collide although they touch.
    EXPECT_EQ(log->Count("enter:a"), 0);
    Object::Destroy(j);
    Step();  // the joint goes at the end of this frame
    Step();
    EXPECT_EQ(log->Count("enter:a"), 1);
}

struct FrictionCase {
    float boxFriction, slopeFriction;
    PhysicMaterialCombine combine;
    bool slides;  // on a 30° slope (tan 30° = 0.577)
};

class PhysicsFriction : public testutil::PhysicsWorld, public ::testing::WithParamInterface<FrictionCase> {};

TEST_P(PhysicsFriction, BoxOnASlopeStopsOrSlidesByTheCombinedFriction) {
    const auto c = GetParam();
    const Quaternion tilt = Math3::Euler(0, 0, 30);
    auto* slope = Object::Create("slope");
    slope->transform().SetRotation(tilt);
    slope->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    auto slopeMat = std::make_shared<PhysicMaterial>();
    slopeMat->staticFriction = slopeMat->dynamicFriction = c.slopeFriction;
    // Only the slope gets the mode of the case while the box keeps its default, so the slope's
    // mode has to win over the box's.
    slopeMat->frictionCombine = c.combine;
    slope->GetComponent<Collider>()->SetSharedMaterial(slopeMat);

    // Half the slope's thickness plus half the box is 1.0 along the tilted normal, so the box
    // starts just touching.
    Rigidbody* box = Box(tilt * Vector3(0, 1.0f, 0));
    box->transform().SetRotation(tilt);
    auto boxMat = box->GetComponent<Collider>()->material();
    boxMat->staticFriction = boxMat->dynamicFriction = c.boxFriction;
    const Vector3 start = box->transform().position();
    // In 2 s a box with friction 0.5 accelerates at 9.81 × (0.5 - 0.5 × 0.866) = 0.66 m/s² and
    // slides about 1.3 m, so the 1 m limit below leaves room even for the closest case.
    Step(100);
    const float moved = glm::length(box->transform().position() - start);
    if (c.slides)
        EXPECT_GT(moved, 1.0f);
    else
        EXPECT_LT(moved, 0.05f);
}

// A box slides when the combined friction is below 0.577. The two rows with 1.0 and 0.3 differ
// only in the mode: the average 0.65 holds, the minimum 0.3 slides; likewise 1.0 and 0.0 slide by
// average (0.5) and hold by maximum (1.0).
INSTANTIATE_TEST_SUITE_P(PhysicsTable, PhysicsFriction,
                         ::testing::Values(FrictionCase{0.8f, 0.8f, PhysicMaterialCombine::Average, false},
                                           FrictionCase{0.2f, 0.2f, PhysicMaterialCombine::Average, true},
                                           FrictionCase{1.0f, 0.0f, PhysicMaterialCombine::Average, true},   // 0.5
                                           FrictionCase{1.0f, 0.3f, PhysicMaterialCombine::Average, false},  // 0.65
                                           FrictionCase{1.0f, 0.0f, PhysicMaterialCombine::Maximum, false},
                                           FrictionCase{1.0f, 0.3f, PhysicMaterialCombine::Minimum, true},
                                           FrictionCase{0.7f, 0.7f, PhysicMaterialCombine::Multiply, true}));  // 0.49

struct BounceCase {
    float ballBounciness, floorBounciness;
    PhysicMaterialCombine combine;
    int bounces;
    float minRatio, maxRatio;  // of each apex height (above rest) to the one before
};

class PhysicsBounce : public testutil::PhysicsWorld, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(PhysicsBounce, BallClimbsBackNoHigherThanItFell) {
    const auto c = GetParam();
    constexpr float kRadius = 0.25f, kDrop = 2.0f;
    Object* floor = Floor();
    auto floorMat = std::make_shared<PhysicMaterial>();
    floorMat->bounciness = c.floorBounciness;
    floor->GetComponent<Collider>()->SetSharedMaterial(floorMat);
    Rigidbody* ball = Ball({0, kRadius + kDrop, 0}, kRadius);
    auto mat = ball->GetComponent<Collider>()->material();
    mat->bounciness = c.ballBounciness;
    mat->bounceCombine = c.combine;

    // Apex heights over the resting position. The drop height is the first entry, so that the
    // first bounce has a predecessor to be compared with, and the loop ends at bounces + 1
    // entries.
    std::vector<float> apexes{kDrop};
    float highest = 0.0f;
    bool rising = false;
    // The limit of 1500 steps is 30 s, and ends the loop for a ball that has come to rest.
    for (int i = 0; i < 1500 && static_cast<int>(apexes.size()) <= c.bounces; ++i) {
        Step();
        const float height = ball->transform().position().y - kRadius;
        if (ball->velocity().y > 0.0f) {
            rising = true;
            highest = height;
        } else if (rising) {
            // The velocity has turned within this step, so the top lies near the last rising
            // height or this one; the larger is taken.
            apexes.push_back(std::max(highest, height));
            rising = false;
        }
    }
    ASSERT_EQ(static_cast<int>(apexes.size()), c.bounces + 1) << "the ball stopped bouncing";
    for (size_t i = 1; i < apexes.size(); ++i) {
        EXPECT_LE(apexes[i], kDrop + 0.005f) << "bounce " << i;
        EXPECT_LE(apexes[i], apexes[i - 1] * c.maxRatio + 0.002f) << "bounce " << i;
        // With bounciness 0.5 about 0.25 of the height is kept: from 2 m to 0.5 m and then 0.125
        // m, within the 0.15 to 0.3 allowed.
        EXPECT_GE(apexes[i], apexes[i - 1] * c.minRatio) << "bounce " << i;
    }
}

// A bounce keeps bounciness² of the height (less the step's own losses).
INSTANTIATE_TEST_SUITE_P(PhysicsTable, PhysicsBounce,
                         ::testing::Values(BounceCase{1.0f, 0.0f, PhysicMaterialCombine::Maximum, 10, 0.97f, 1.0f},
                                           BounceCase{1.0f, 1.0f, PhysicMaterialCombine::Average, 10, 0.97f, 1.0f},
                                           BounceCase{0.5f, 0.0f, PhysicMaterialCombine::Maximum, 2, 0.15f, 0.3f}));

// EffectiveMaterial() resolves to the collider's own material if it has one, else to the shared
// one, else to the default. The steps below change one of these sources at a time and check which
// colliders notice.
TEST_F(PhysicsContacts, OwnMaterialIsPerColliderAndSharedMaterialIsShared) {
    auto* a = Box({0, 5, 0}, 1, "a")->GetComponent<Collider>();
    auto* b = Box({3, 5, 0}, 1, "b")->GetComponent<Collider>();
    auto shared = std::make_shared<PhysicMaterial>();
    shared->name = "Ice";
    shared->staticFriction = 0.05f;
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    // material(): a copy of the shared material, made once, for this collider alone.
    auto own = a->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(a->material(), own) << "the copy is made once";
    EXPECT_FLOAT_EQ(own->staticFriction, 0.05f) << "copied from the shared material";
    own->staticFriction = 0.9f;
    EXPECT_FLOAT_EQ(a->EffectiveMaterial().staticFriction, 0.9f);
    EXPECT_FLOAT_EQ(b->EffectiveMaterial().staticFriction, 0.05f) << "the copy reaches no other collider";
    EXPECT_FLOAT_EQ(shared->staticFriction, 0.05f);
    EXPECT_EQ(a->sharedMaterial(), shared) << "the shared material stays the shared one";

    // The shared material reaches every collider that has none of its own.
    shared->dynamicFriction = 0.01f;
    EXPECT_FLOAT_EQ(b->EffectiveMaterial().dynamicFriction, 0.01f);
    EXPECT_FLOAT_EQ(a->EffectiveMaterial().dynamicFriction, own->dynamicFriction);
    EXPECT_FLOAT_EQ(own->dynamicFriction, 0.6f) << "copied before the change";

    // SetMaterial: this collider's own material becomes a copy of the argument.
    PhysicMaterial rubber;
    rubber.bounciness = 0.8f;
    b->SetMaterial(rubber);
    rubber.bounciness = 0.1f;
    EXPECT_FLOAT_EQ(b->EffectiveMaterial().bounciness, 0.8f);
    EXPECT_FLOAT_EQ(b->material()->bounciness, 0.8f) << "material() returns the one set, not a new copy";
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_FLOAT_EQ(shared->bounciness, 0.0f);

    // Setting a shared material drops the own one so that the new shared material takes effect.
    a->SetSharedMaterial(nullptr);
    EXPECT_FLOAT_EQ(a->EffectiveMaterial().staticFriction, PhysicMaterial::Default().staticFriction);
    // The variable own still holds the dropped material, so its address cannot be reused and the
    // comparison is meaningful.
    EXPECT_NE(a->material(), own) << "a fresh copy after the own material was dropped";
}

/// Disables the other collider and creates a body from inside the contact call.
class Grabber : public Component {
public:
    // The other collider is switched off while its contact is still being delivered, and a new
    // body appears in the same call. Both have to be allowed here, and the test looks for their
    // effect in the steps that follow.
    void OnCollisionEnter(const Collision& c) override {
        ++enters;
        if (c.collider) c.collider->SetEnabled(false);
        auto* o = Object::Create("spawned");
        o->transform().SetPosition({5, 10, 0});
        o->AddComponent<SphereCollider>();
        o->AddComponent<Rigidbody>();
    }
    int enters = 0;
};

/// Records what every contact call of the first step sees; on its first call it changes the
/// world as much as a contact call may: the floor's collider goes off, the other box turns
/// kinematic, a new recorder joins the floor and a new body appears on the floor.
class Meddler : public Component {
public:
    struct View {
        std::string self, other;
        Vector3 relativeVelocity;
        int contacts;
        bool floorUnder;  // a ray down from above this object hits the floor
    };
    // Shared by all Meddler objects, so it holds the calls in the order they were delivered; being
    // static it outlives a test and has to be cleared before use.
    static std::vector<View> views;
    Rigidbody* otherBox = nullptr;
    // Must be set before the first step, since the enter call dereferences it without a check.
    Object* floor = nullptr;
    bool meddles = true;

    void OnCollisionEnter(const Collision& c) override {
        RaycastHit hit;
        // 0.8 to the side clears a box whose half width is 0.5, so the ray reaches the floor as
        // long as the floor's collider is on.
        const Vector3 above = transform().position() + Vector3(0.8f, 3, 0);  // beside a box
        const bool floorUnder = Physics::Raycast(above, {0, -1, 0}, hit, 10.0f, Physics::kAllLayers) &&
                                hit.collider == floor->GetComponent<Collider>();
        // Recorded before any meddling, so a view shows what earlier calls left behind, not this
        // call's own changes.
        views.push_back({name(), c.gameObject ? c.gameObject->name() : "?", c.relativeVelocity, c.contactCount(), floorUnder});
        if (meddled_ || !meddles) return;
        meddled_ = true;
        floor->GetComponent<Collider>()->SetEnabled(false);
        if (otherBox) otherBox->SetIsKinematic(true);
        floor->AddComponent<ContactRecorder>();
        auto* o = Object::Create("newcomer");
        o->transform().SetPosition({0, 0.5f, 3});
        o->AddComponent<BoxCollider>();
        o->AddComponent<ContactRecorder>();
        o->AddComponent<Rigidbody>();
    }

private:
    bool meddled_ = false;
};
std::vector<Meddler::View> Meddler::views;

TEST_F(PhysicsContacts, ChangesInsideAContactCallAreNotSeenByTheRestOfTheDispatch) {
    Meddler::views.clear();
    Object* floor = Floor();
    Meddler* floorSide = floor->AddComponent<Meddler>();
    Rigidbody* a = Box({-2, 0.5f, 0}, 1, "a");
    Rigidbody* b = Box({2, 0.5f, 0}, 1, "b");
    a->SetVelocity({1, -1, 0});
    b->SetVelocity({-2, -1, 0});
    auto* ma = a->object().AddComponent<Meddler>();
    auto* mb = b->object().AddComponent<Meddler>();
    // Each box's first call turns the other box kinematic, so whichever pair comes second sees a
    // changed world unless the dispatch was settled before its first call.
    ma->otherBox = b;
    mb->otherBox = a;
    ma->floor = mb->floor = floorSide->floor = floor;
    floorSide->meddles = false;  // the floor only watches
    Step();

    ASSERT_EQ(Meddler::views.size(), 4u) << "both sides of both pairs, whatever the calls changed";
    for (const Meddler::View& v : Meddler::views) {
        // Views come from both sides, so the box's name is taken from whichever side is not the
        // floor.
        const bool boxSide = v.self != "floor";
        const std::string box = boxSide ? v.self : v.other;
        const Vector3 start = box == "a" ? Vector3(1, -1, 0) : Vector3(-2, -1, 0);
        SCOPED_TRACE(v.self + " touching " + v.other);
        EXPECT_EQ(boxSide ? v.other : v.self, "floor");
        // The relative velocity is the other object's minus the receiver's: box a at (1, -1, 0)
        // sees the floor move at (-1, 1, 0), and the floor sees a at (1, -1, 0).
        EXPECT_LT(glm::length(v.relativeVelocity - (boxSide ? -start : start)), 1e-5f)
            << "the report keeps the box's speed at the start of the step";
        EXPECT_GT(v.contacts, 0);
        EXPECT_TRUE(v.floorUnder) << "the floor's collider stays until the dispatch ends";
    }
    EXPECT_TRUE(floor->GetComponents<ContactRecorder>().at(0)->calls.empty()) << "a recorder added by a call waits";
    Object* newcomer = Object::Find("newcomer");
    ASSERT_NE(newcomer, nullptr);
    EXPECT_TRUE(newcomer->GetComponent<ContactRecorder>()->calls.empty());

    // After the dispatch the changes are in: the floor is off, so both pairs end.
    Meddler::views.clear();
    Step();
    EXPECT_TRUE(a->isKinematic() && b->isKinematic());
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 3, 0}, {0, -1, 0}, hit, 2.0f, Physics::kAllLayers) && hit.collider == floor->GetComponent<Collider>());
    EXPECT_LT(newcomer->transform().position().y, 0.5f) << "the newcomer falls through the floor that went off";
}

TEST_F(PhysicsContacts, StructuralChangesInsideContactCallsApplyAfterTheDispatch) {
    Floor();
    Rigidbody* box = Box({0, 0.5f, 0});
    auto* g = box->object().AddComponent<Grabber>();
    Step();
    EXPECT_EQ(g->enters, 1);
    // Twenty steps drop a body by 9.81 × 0.0004 × 210 = 0.82 m: the box from 0.5 to about -0.32,
    // the spawned ball from 10 to about 9.18.
    Step(20);
    EXPECT_LT(box->transform().position().y, 0.0f) << "the floor's collider went off";
    Object* spawned = Object::Find("spawned");
    ASSERT_NE(spawned, nullptr);
    EXPECT_LT(spawned->transform().position().y, 9.5f);
}

}  // namespace
