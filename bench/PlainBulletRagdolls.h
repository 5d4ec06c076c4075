#pragma once
// Five ragdolls on sprung balls written directly against Bullet, with a fixed per-step load of
// forces and torques: the plain-Bullet side of the benchmarks that set our layer or the game's
// drive beside bare physics. Header-only so each benchmark executable compiles it with the
// Bullet headers it links against; nothing here belongs to the engine's interface.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/Mathf.h"
#include "engine/physics/PhysicsInternal.h"

namespace plain_ragdolls {

using engine::Vector3;
constexpr float kDt = 0.02f;
constexpr int kRagdolls = 5;

// One segment of the ragdoll: shape, size, mass and place relative to its parent segment.
enum class Shape { Sphere, Box, CapsuleX, CapsuleY };
struct Segment {
    const char* name;
    int parent;  // index into the table, -1 for the hips
    Shape shape;
    Vector3 size;  // sphere: radius in x; box: edges; capsule: radius in x, height in y
    float mass;
    Vector3 offset;  // from the parent segment (hips: above the ball)
};

// Sixteen segments, about 40 kg in all.
inline const Segment kSegments[] = {
    {"Hips", -1, Shape::Box, {0.30f, 0.20f, 0.20f}, 6, {0, 0.9f, 0}},
    {"Waist", 0, Shape::Box, {0.28f, 0.20f, 0.18f}, 5, {0, 0.20f, 0}},
    {"Chest", 1, Shape::Box, {0.34f, 0.25f, 0.20f}, 7, {0, 0.22f, 0}},
    {"Head", 2, Shape::Sphere, {0.12f, 0, 0}, 3, {0, 0.28f, 0}},
    {"LeftArm", 2, Shape::CapsuleX, {0.05f, 0.28f, 0}, 1.5f, {-0.30f, 0.08f, 0}},
    {"LeftForearm", 4, Shape::CapsuleX, {0.045f, 0.26f, 0}, 1.2f, {-0.27f, 0, 0}},
    {"LeftHand", 5, Shape::Sphere, {0.05f, 0, 0}, 0.5f, {-0.18f, 0, 0}},
    {"RightArm", 2, Shape::CapsuleX, {0.05f, 0.28f, 0}, 1.5f, {0.30f, 0.08f, 0}},
    {"RightForearm", 7, Shape::CapsuleX, {0.045f, 0.26f, 0}, 1.2f, {0.27f, 0, 0}},
    {"RightHand", 8, Shape::Sphere, {0.05f, 0, 0}, 0.5f, {0.18f, 0, 0}},
    {"LeftThigh", 0, Shape::CapsuleY, {0.07f, 0.40f, 0}, 3, {-0.10f, -0.28f, 0}},
    {"LeftLeg", 10, Shape::CapsuleY, {0.06f, 0.38f, 0}, 2.5f, {0, -0.40f, 0}},
    {"LeftFoot", 11, Shape::Box, {0.10f, 0.06f, 0.22f}, 1, {0, -0.24f, 0.04f}},
    {"RightThigh", 0, Shape::CapsuleY, {0.07f, 0.40f, 0}, 3, {0.10f, -0.28f, 0}},
    {"RightLeg", 13, Shape::CapsuleY, {0.06f, 0.38f, 0}, 2.5f, {0, -0.40f, 0}},
    {"RightFoot", 14, Shape::Box, {0.10f, 0.06f, 0.22f}, 1, {0, -0.24f, 0.04f}},
};
constexpr int kSegmentCount = 16;
constexpr float kBallRadius = 0.3f;
constexpr float kBallMass = 5.0f;
constexpr float kSpring = 8000.0f, kDamper = 300.0f;
// Anti-stretch pairs: hands to chest, feet to hips.
inline const int kStretch[4][2] = {{6, 2}, {9, 2}, {12, 0}, {15, 0}};

inline Vector3 SegmentPosition(int i, const Vector3& base) {
    Vector3 p = kSegments[i].offset;
    for (int k = kSegments[i].parent; k >= 0; k = kSegments[k].parent) p += kSegments[k].offset;
    return base + p;
}

// Per-step load: the same numbers on both sides.
inline Vector3 TorqueOf(int segment, int step) {
    const float s = static_cast<float>((step + segment) % 7) - 3.0f;
    return {0.5f * s, 0.3f, -0.2f * s};
}
inline Vector3 ForceOf(int segment, int step) {
    const float s = static_cast<float>((step * 3 + segment) % 5) - 2.0f;
    return {4.0f * s, segment == 0 ? 300.0f : 5.0f, -3.0f * s};
}

/// The ragdolls of kSegments on a floor, built and stepped with Bullet alone. Step() applies
/// the load, the balls' springs and one Bullet step of kDt.
struct PlainWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> constraints;
    struct Doll {
        btRigidBody* ball;
        btRigidBody* segments[kSegmentCount];
    };
    std::vector<Doll> dolls;
    int step = 0;

    btRigidBody* Add(std::unique_ptr<btCollisionShape> shape, float mass, const btVector3& pos) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        info.m_startWorldTransform.setOrigin(pos);
        info.m_angularDamping = 0.05f;
        info.m_friction = 0.7746f;  // the product of two gives the layer's default 0.6
        auto body = std::make_unique<btRigidBody>(info);
        body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(body.get());
        shapes.push_back(std::move(shape));
        bodies.push_back(std::move(body));
        return bodies.back().get();
    }

    void Build() {
        world.setGravity(btVector3(0, -9.81f, 0));
        Add(std::make_unique<btBoxShape>(btVector3(30, 0.5f, 30)), 0, btVector3(0, -0.5f, 0));
        for (int r = 0; r < kRagdolls; ++r) {
            const Vector3 base(static_cast<float>(r) * 3.0f - 6.0f, 0, 0);
            Doll d;
            const Vector3 ballPos = base + Vector3(0, kBallRadius, 0);
            d.ball = Add(std::make_unique<btSphereShape>(kBallRadius), kBallMass, engine::physics_detail::ToBt(ballPos));
            for (int i = 0; i < kSegmentCount; ++i) {
                const Segment& s = kSegments[i];
                std::unique_ptr<btCollisionShape> shape;
                switch (s.shape) {
                    case Shape::Sphere: shape = std::make_unique<btSphereShape>(s.size.x); break;
                    case Shape::Box: shape = std::make_unique<btBoxShape>(engine::physics_detail::ToBt(s.size * 0.5f)); break;
                    case Shape::CapsuleX: shape = std::make_unique<btCapsuleShapeX>(s.size.x, s.size.y - 2 * s.size.x); break;
                    case Shape::CapsuleY: shape = std::make_unique<btCapsuleShape>(s.size.x, s.size.y - 2 * s.size.x); break;
                }
                d.segments[i] = Add(std::move(shape), s.mass, engine::physics_detail::ToBt(SegmentPosition(i, ballPos)));
                if (s.parent >= 0) {
                    btRigidBody* a = d.segments[i];
                    btRigidBody* b = d.segments[s.parent];
                    const btVector3 pivotA = engine::physics_detail::ToBt(-s.offset * 0.5f);
                    const btTransform frameA(btMatrix3x3::getIdentity(), pivotA);
                    btTransform frameB = b->getWorldTransform().inverse() * a->getWorldTransform() * frameA;
                    auto c = std::make_unique<btGeneric6DofSpring2Constraint>(*a, *b, frameA, frameB, RO_XYZ);
                    c->setLinearLowerLimit(btVector3(0, 0, 0));
                    c->setLinearUpperLimit(btVector3(0, 0, 0));
                    const float sw = 30 * SIMD_RADS_PER_DEG;
                    c->setAngularLowerLimit(btVector3(-20 * SIMD_RADS_PER_DEG, -sw, -sw));
                    c->setAngularUpperLimit(btVector3(70 * SIMD_RADS_PER_DEG, sw, sw));
                    world.addConstraint(c.get(), true);
                    constraints.push_back(std::move(c));
                }
            }
            for (auto& pair : kStretch) {
                btRigidBody* a = d.segments[pair[0]];
                btRigidBody* b = d.segments[pair[1]];
                const float limit = (a->getCenterOfMassPosition() - b->getCenterOfMassPosition()).length();
                auto c = std::make_unique<engine::physics_detail::MaxDistanceConstraint>(*a, *b, btVector3(0, 0, 0), btVector3(0, 0, 0), limit);
                world.addConstraint(c.get(), true);
                constraints.push_back(std::move(c));
            }
            dolls.push_back(d);
        }
    }

    void Step() {
        for (Doll& d : dolls) {
            for (int i = 0; i < kSegmentCount; ++i) {
                btRigidBody* b = d.segments[i];
                b->applyTorque(engine::physics_detail::ToBt(TorqueOf(i, step)));
                b->applyCentralForce(engine::physics_detail::ToBt(ForceOf(i, step)));
                if (i == 6 || i == 9) b->applyCentralForce(btVector3(0, 2, 0) * (1.0f / b->getInvMass()));
                if (b->getAngularVelocity().length2() > 100) b->setAngularVelocity(b->getAngularVelocity().normalized() * 10);
            }
            // The hips hang on a spring from the ball's centre, at the same anchor as the layer's
            // joint and with the same implicit integration (an explicit spring this stiff at this
            // step would blow up).
            btRigidBody* hips = d.segments[0];
            const btVector3 rB = hips->getWorldTransform().getBasis() * btVector3(0, -kSegments[0].offset.y, 0);
            const btVector3 delta = hips->getCenterOfMassPosition() + rB - d.ball->getCenterOfMassPosition();
            const btScalar dist = delta.length();
            if (dist > 1e-6f) {
                const btVector3 n = delta / dist;
                const btScalar vrel = hips->getVelocityInLocalPoint(rB).dot(n) - d.ball->getLinearVelocity().dot(n);
                const btVector3 cb = rB.cross(n);
                const btScalar invM = d.ball->getInvMass() + hips->getInvMass() + cb.dot(hips->getInvInertiaTensorWorld() * cb);
                const btScalar vNew = (vrel - kDt * invM * kSpring * dist) / (1 + kDt * invM * (kDamper + kDt * kSpring));
                const btScalar impulse = (vrel - vNew) / invM;
                d.ball->applyCentralImpulse(n * impulse);
                hips->applyImpulse(-n * impulse, rB);
            }
        }
        world.stepSimulation(kDt, 0);
        ++step;
    }
};

// The plain side of every benchmark: one built world stepped once per iteration.
inline void BM_PlainBullet(benchmark::State& state) {
    PlainWorld w;
    w.Build();
    w.Step();
    for (auto _ : state) w.Step();
    state.SetItemsProcessed(state.iterations());
}

}  // namespace plain_ragdolls
