/*
 * Checks guarded force helpers on a simulated body and the vector, collision and wrapping helpers
 * as plain functions. The guard tests are table driven: each case applies one vector, runs one
 * physics step and then compares motion, log text and the refusal count. The other tests need no
 * world, since collisions are built by hand from a velocity, contact normals and an impulse.
 */
#include "core/Extensions.h"

#include <cmath>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using engine::Vector2;
using engine::Vector3;
using tumble::Extensions;
using tumble::Math3d;
using tumble::MathUtils;

namespace {

class ExtensionsForces : public testutil::TestWorld {
protected:
    // Gravity is off so that any motion after a step comes from the call under test. The object's
    // name matters, because a refusal is expected to name it in the log.
    engine::Rigidbody* Body() {
        auto* o = engine::Object::Create("Hips");
        o->AddComponent<engine::SphereCollider>();
        auto* rb = o->AddComponent<engine::Rigidbody>();
        rb->SetUseGravity(false);
        return rb;
    }
    void Step() { Frames(1, 0.02f); }
};

struct GuardCase {
    enum Kind { Force, Torque, ForceAt } kind;
    Vector3 vector;
    Vector3 position;
    // Matched as a part of the logged text, so a case may give just the beginning of the message.
    const char* refusal;  // nullptr: applied
};

class ExtensionsGuards : public ExtensionsForces, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(ExtensionsGuards, ApplyOrRefuseWithALogLine) {
    const GuardCase c = GetParam();
    engine::Rigidbody* rb = Body();
    engine::LogCapture log;
    const int64_t refusedBefore = Extensions::RefusedCount();
    if (c.kind == GuardCase::Force) Extensions::SafeAddForce(*rb, c.vector, engine::ForceMode::Impulse);
    if (c.kind == GuardCase::Torque) Extensions::SafeAddTorque(*rb, c.vector, engine::ForceMode::VelocityChange);
    if (c.kind == GuardCase::ForceAt) Extensions::SafeAddForceAtPosition(*rb, c.vector, c.position, engine::ForceMode::Impulse);
    rb->SetMaxAngularVelocity(1e9f);
    Step();
    // Adding both speeds lets one number cover pushes and spins. It also exposes a NaN that
    // slipped through, because a NaN total is neither equal to 0 nor greater than it.
    const float moved = glm::length(rb->velocity()) + glm::length(rb->angularVelocity());
    // The process-wide count the soak reads moves by one for each refusal and never for an applied vector.
    EXPECT_EQ(Extensions::RefusedCount() - refusedBefore, c.refusal ? 1 : 0);
    if (c.refusal) {
        EXPECT_TRUE(log.Contains(c.refusal)) << c.refusal;
        EXPECT_TRUE(log.Contains(" for Hips"));
        EXPECT_EQ(moved, 0.0f);
    } else {
        EXPECT_EQ(log.Records().size(), 0u);
        EXPECT_GT(moved, 0.0f);
    }
}

const float kNaN = std::nanf("");

// The limits are inclusive: a force of 500000 and a torque of 100000 are applied, while 500010 and
// 100001 are refused. NaN needs its own cases because it compares false with any limit, so a plain
// greater-than test would let it pass.
INSTANTIATE_TEST_SUITE_P(
    ExtensionsTable, ExtensionsGuards,
    ::testing::Values(GuardCase{GuardCase::Force, {0, 5e5f, 0}, {}, nullptr},
                      GuardCase{GuardCase::Force, {0, 5.0001e5f, 0}, {}, "invalid force (0.00, 500010.00, 0.00) for Hips"},
                      GuardCase{GuardCase::Force, {kNaN, 0, 0}, {}, "invalid force (NaN, 0.00, 0.00)"},
                      GuardCase{GuardCase::Force, {INFINITY, 0, 0}, {}, "invalid force (Infinity"},
                      GuardCase{GuardCase::Torque, {1e5f, 0, 0}, {}, nullptr},
                      GuardCase{GuardCase::Torque, {1e5f + 1, 0, 0}, {}, "invalid torque (100001.00, 0.00, 0.00)"},
                      GuardCase{GuardCase::Torque, {0, kNaN, 0}, {}, "invalid torque"},
                      GuardCase{GuardCase::ForceAt, {1, 0, 0}, {0, 1, 0}, nullptr},
                      GuardCase{GuardCase::ForceAt, {kNaN, 0, 0}, {0, 1, 0}, "invalid force"},
                      GuardCase{GuardCase::ForceAt, {1, 0, 0}, {6e5f, 0, 0}, "invalid position (600000.00"},
                      // A non-finite position is refused too: it would reach the simulation as a NaN torque.
                      GuardCase{GuardCase::ForceAt, {1, 0, 0}, {kNaN, 0, 0}, "invalid position (NaN"}));

// Keeps the normals in the order given, which matters to helpers that favour the first contact or
// the earlier of two equal ones.
engine::Collision Report(Vector3 relVel, std::initializer_list<Vector3> normals, Vector3 impulse) {
    engine::Collision c;
    c.relativeVelocity = relVel;
    c.impulse = impulse;
    for (const Vector3& n : normals) {
        engine::ContactPoint p;
        p.normal = n;
        c.contacts.push_back(p);
    }
    return c;
}

TEST(ExtensionsContacts, NormalTangentVelocitiesAndImpulse) {
    // Best positive normal speed wins; ties keep the earlier contact.
    const Vector3 v = Extensions::GetNormalTangentVelocitiesAndImpulse(
        Report({3, 4, 0}, {{1, 0, 0}, {0, 1, 0}, {0, 1, 0}}, {0, 2, 0}));
    // Against (1,0,0) the velocity (3,4,0) has normal speed 3, against (0,1,0) it has 4, so 4
    // wins. Taking that part away leaves (3,0,0), a tangent speed of 3, and z is the length of the
    // impulse.
    EXPECT_FLOAT_EQ(v.x, 4.0f);
    EXPECT_FLOAT_EQ(v.y, 3.0f);
    EXPECT_FLOAT_EQ(v.z, 2.0f);
    const Vector3 away = Extensions::GetNormalTangentVelocitiesAndImpulse(Report({0, -4, 0}, {{0, 1, 0}}, {0, 0, 3}));
    // The normal speed is -4, which is not positive, so no contact is chosen and both speeds stay
    // 0. The impulse length is still reported.
    EXPECT_EQ(away, Vector3(0, 0, 3));
    EXPECT_EQ(Extensions::GetNormalTangentVelocitiesAndImpulse(Report({1, 1, 1}, {}, {0, 0, 0})), Vector3(0.0f));
}

TEST(ExtensionsContacts, ImpulseTurnsAlongTheFirstNormal) {
    // The dot product of (1,-2,0) with the normal is -2, so the whole impulse is negated,
    // including its sideways part.
    EXPECT_EQ(Extensions::GetImpulse(Report({}, {{0, 1, 0}}, {1, -2, 0})), Vector3(-1, 2, 0));
    // The first normal already agrees with the impulse; the second points against it and must have
    // no say.
    EXPECT_EQ(Extensions::GetImpulse(Report({}, {{0, 1, 0}, {0, -1, 0}}, {1, 2, 0})), Vector3(1, 2, 0));
}

TEST(ExtensionsVectors, ComponentHelpersAndRotation) {
    const Vector3 v(1, 2, 3);
    EXPECT_EQ(Extensions::ZeroY(v), Vector3(1, 0, 3));
    EXPECT_EQ(Extensions::SetX(v, 9), Vector3(9, 2, 3));
    EXPECT_EQ(Extensions::SetY(v, 9), Vector3(1, 9, 3));
    EXPECT_EQ(Extensions::SetZ(v, 9), Vector3(1, 2, 9));
    // The ground-plane pair is x and z; y is dropped.
    EXPECT_EQ(Extensions::To2D(v), Vector2(1, 3));
    // The angle is in radians and turns counter-clockwise, so a quarter turn takes (1,0) to (0,1).
    const Vector2 r = Extensions::Rotate({1, 0}, 3.14159265f / 2);
    EXPECT_NEAR(r.x, 0.0f, 1e-6f);
    EXPECT_NEAR(r.y, 1.0f, 1e-6f);
}

TEST(ExtensionsWrap, ScalarAndVector) {
    // Wrap gives a result from 0 up to but not including the size, negative input included.
    // WrapSigned centres the range on zero and leaves out its upper end, so 0.5 with size 1
    // becomes -0.5.
    EXPECT_FLOAT_EQ(MathUtils::Wrap(1.25f, 1), 0.25f);
    EXPECT_FLOAT_EQ(MathUtils::Wrap(-0.25f, 1), 0.75f);
    EXPECT_FLOAT_EQ(MathUtils::WrapSigned(0.75f, 1), -0.25f);
    EXPECT_FLOAT_EQ(MathUtils::WrapSigned(0.5f, 1), -0.5f);
    EXPECT_EQ(MathUtils::Wrap(Vector3(1.25f, -0.5f, 5), Vector3(1, 2, 4)), Vector3(0.25f, 1.5f, 1));
    // Each component uses its own size: 3 in a range of 4 becomes -1, and -2.5 in a range of 2
    // becomes -0.5.
    EXPECT_EQ(MathUtils::WrapSigned(Vector3(0.75f, 3, -2.5f), Vector3(1, 4, 2)), Vector3(-0.25f, -1, -0.5f));
}

TEST(ExtensionsSegment, ProjectPointOnLineSegment) {
    const Vector3 a(0, 0, 0), b(4, 0, 0);
    // A segment of zero length has no direction to project on, so the shared end point is the
    // answer.
    EXPECT_EQ(Math3d::ProjectPointOnLineSegment(a, a, {3, 3, 3}), a);
    // The point projects to x = 9, beyond the end at 4, and is clamped to b. The later points at x
    // = 0 and x = -3 both give a.
    EXPECT_EQ(Math3d::ProjectPointOnLineSegment(a, b, {9, 2, 0}), b);
    EXPECT_EQ(Math3d::ProjectPointOnLineSegment(a, b, {0, 5, 0}), a);
    EXPECT_EQ(Math3d::ProjectPointOnLineSegment(a, b, {-3, 5, 0}), a);
    EXPECT_EQ(Math3d::ProjectPointOnLineSegment(a, b, {2, 5, 1}), Vector3(2, 0, 0));
}

}  // namespace
