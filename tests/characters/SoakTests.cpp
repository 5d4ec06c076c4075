#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CharacterTestUtil.h"
#include "TestWorld.h"
#include "characters/Body.h"
#include "characters/BodyController.h"
#include "characters/Ragdoll.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "match/Logic.h"
#include "scenes/BodyCrowd.h"

namespace {

using engine::Vector3;
using tumble::Body;
using tumble::BodyScene;
namespace Math3 = engine::Math3;

constexpr float kStep = 0.02f;
constexpr int kStepsPerSecond = 50;
constexpr int kBodies = 5;
// A minute of play in the normal build. The sanitizer build runs the same scenario for a
// quarter of it: every step is several times slower there, and the faults the sanitizers are
// after (bad reads, overflow in the drives) show within seconds of random input.
#ifdef TUMBLE_SANITIZE_BUILD
constexpr int kSeconds = 15;
#else
constexpr int kSeconds = 60;
#endif
// A joint whose solver keeps up holds its two anchors within millimetres, and a few
// centimetres while two bodies pile into each other or a hand hangs on a wall. A joint the
// solver has lost (an exploding step, a limb tunnelled through the floor) opens by decimetres
// at once. 0.1 m is about a hand's diameter: wide of the first, well short of the second.
constexpr float kMaxJointGap = 0.1f;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

using SoakTest = testutil::BodyTestWorld;

/// One body's input, drawn anew every half second: walk or stand, a heading, a look, jumps,
/// reaches and grabs. A body that strays far from the middle walks back, so all five keep
/// meeting each other and the props.
void DrawInput(engine::Random& rng, BodyScene& one) {
    tumble::BodyController& c = *one.controls;
    const bool walk = rng.Value() < 0.7f;
    c.walkSpeed = walk ? rng.Range(0.2f, 1.0f) : 0.0f;
    const float heading = rng.Range(-180.0f, 180.0f) * engine::Mathf::Deg2Rad;
    Vector3 dir(std::sin(heading), 0.0f, std::cos(heading));
    const Vector3 at = one.ball->transform().position();
    if (Math3::Magnitude(Vector3(at.x, 0.0f, at.z)) > 8.0f) dir = Math3::Normalized(Vector3(-at.x, 0.0f, -at.z));
    c.walkDirection = dir;
    c.targetYawAngle = rng.Range(-180.0f, 180.0f);
    c.targetPitchAngle = rng.Range(-80.0f, 80.0f);
    c.leftExtend = rng.Value() < 0.5f ? rng.Range(0.0f, 1.0f) : 0.0f;
    c.rightExtend = rng.Value() < 0.5f ? rng.Range(0.0f, 1.0f) : 0.0f;
    c.leftGrab = rng.Value() < 0.4f;
    c.rightGrab = rng.Value() < 0.4f;
}

struct Gap {
    float worst = 0.0f;
    std::string where;
};

/// The distance between the two world points each segment joint ties together.
void MeasureGaps(const tumble::Ragdoll& rag, Gap& gap, int step) {
    for (const engine::CharacterJoint* j : rag.object().GetComponentsInChildren<engine::CharacterJoint>()) {
        const engine::Rigidbody* other = j->connectedBody();
        if (!other) continue;
        const Vector3 a = j->transform().TransformPoint(j->anchor());
        const Vector3 b = other->transform().TransformPoint(j->connectedAnchor());
        const float d = Math3::Distance(a, b);
        if (!(d <= gap.worst)) {
            gap.worst = d;
            gap.where = j->object().name() + " at step " + std::to_string(step);
        }
    }
}

TEST_F(SoakTest, FiveBodiesUnderRandomInputStayFiniteUnrefusedAndJointed) {
    engine::LogCapture log;
    tumble::BodyCrowd crowd = tumble::BodyCrowd::Create(kBodies, 2.0f);
    // Things to grab and climb, and loose crates to lift and push.
    testutil::MakeBox({0.0f, 1.0f, 6.0f}, {6.0f, 2.0f, 0.4f}, "Untagged");
    testutil::MakeBox({-6.0f, 0.5f, -3.0f}, {1.0f, 1.0f, 1.0f}, "Untagged");
    std::vector<engine::Rigidbody*> loose;
    for (const Vector3& at : {Vector3(3.0f, 0.3f, 2.0f), Vector3(-2.0f, 0.3f, -2.0f)}) {
        engine::Object* crate = testutil::MakeBox(at, {0.5f, 0.5f, 0.5f}, "Untagged");
        engine::Rigidbody* rb = crate->AddComponent<engine::Rigidbody>();
        rb->SetMass(8.0f);
        loose.push_back(rb);
    }
    for (BodyScene& one : crowd.bodies) one.body->state = tumble::GameConstants::RoleState::Spawning;

    engine::Random rng(20240611);
    Gap gap;
    int jumps = 0, grabbedSteps = 0;
    const int steps = kSeconds * kStepsPerSecond;
    // When the first hold comes is chaotic (from a few seconds to most of a minute): a short run
    // goes on, up to the full minute, until some hand has held something.
    const int mostSteps = 60 * kStepsPerSecond;
    for (int step = 0; step < steps || (grabbedSteps == 0 && step < mostSteps); ++step) {
        for (BodyScene& one : crowd.bodies) {
            if (step % (kStepsPerSecond / 2) == 0) DrawInput(rng, one);
            one.controls->jump = rng.Value() < 0.02f;
            jumps += one.controls->jump ? 1 : 0;
        }
        Frames(1, kStep);

        for (BodyScene& one : crowd.bodies) {
            const Body& body = *one.body;
            for (const auto& h : body.rigidbodies) {
                const engine::Rigidbody* rb = h.Get();
                ASSERT_NE(rb, nullptr);
                ASSERT_TRUE(Finite(rb->position()) && Finite(rb->velocity()) && Finite(rb->angularVelocity()))
                    << rb->object().name() << " at step " << step;
            }
            MeasureGaps(*body.ragdoll.Get(), gap, step);
            grabbedSteps += body.hasGrabbed ? 1 : 0;
        }
        for (const engine::Rigidbody* rb : loose)
            ASSERT_TRUE(Finite(rb->position()) && Finite(rb->velocity())) << "crate at step " << step;
    }

    EXPECT_EQ(log.Count("invalid force") + log.Count("invalid torque"), 0);
    EXPECT_LT(gap.worst, kMaxJointGap) << gap.where;
    RecordProperty("worst_joint_gap_mm", static_cast<int>(gap.worst * 1000.0f));
    // The run exercised what it is meant to: jumps were asked and hands held things.
    EXPECT_GT(jumps, 0);
    EXPECT_GT(grabbedSteps, 0);
    for (const BodyScene& one : crowd.bodies) EXPECT_GT(one.ball->transform().position().y, -1.0f) << "fell off";
}

}  // namespace
