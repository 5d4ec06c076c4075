// The physics layer against plain Bullet: five ragdolls on sprung balls, stepped at 0.02 s with a
// few forces and torques per segment each step. Prints steps per second of both, their ratio and,
// last, "layer_vs_bullet_ratio=<time per step of the layer ÷ time per step of plain Bullet>".
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SpringJoint.h"

namespace {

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
const Segment kSegments[] = {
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
const int kStretch[4][2] = {{6, 2}, {9, 2}, {12, 0}, {15, 0}};

Vector3 SegmentPosition(int i, const Vector3& base) {
    Vector3 p = kSegments[i].offset;
    for (int k = kSegments[i].parent; k >= 0; k = kSegments[k].parent) p += kSegments[k].offset;
    return base + p;
}

// Per-step load: the same numbers on both sides.
Vector3 TorqueOf(int segment, int step) {
    const float s = static_cast<float>((step + segment) % 7) - 3.0f;
    return {0.5f * s, 0.3f, -0.2f * s};
}
Vector3 ForceOf(int segment, int step) {
    const float s = static_cast<float>((step * 3 + segment) % 5) - 2.0f;
    return {4.0f * s, segment == 0 ? 300.0f : 5.0f, -3.0f * s};
}

// ---------------------------------------------------------------------------------------------
// The layer

class LimbLoad : public engine::Component {
public:
    std::vector<engine::Rigidbody*> segments;
    int step = 0;
    void FixedUpdate() override {
        for (int i = 0; i < kSegmentCount; ++i) {
            segments[static_cast<size_t>(i)]->AddTorque(TorqueOf(i, step));
            segments[static_cast<size_t>(i)]->AddForce(ForceOf(i, step));
            if (i == 6 || i == 9) segments[static_cast<size_t>(i)]->AddForce({0, 2, 0}, engine::ForceMode::Acceleration);
        }
        ++step;
    }
};

void BuildLayerRagdoll(const Vector3& base) {
    using namespace engine;
    Object* ball = Object::Create("Ball");
    ball->transform().SetPosition(base + Vector3(0, kBallRadius, 0));
    ball->AddComponent<SphereCollider>()->SetRadius(kBallRadius);
    auto* ballBody = ball->AddComponent<Rigidbody>();
    ballBody->SetMass(kBallMass);
    Object* root = Object::Create("Ragdoll", &ball->transform());
    std::vector<Rigidbody*> bodies;
    std::vector<Object*> objects;
    for (int i = 0; i < kSegmentCount; ++i) {
        const Segment& s = kSegments[i];
        Transform* parent = s.parent < 0 ? &root->transform() : &objects[static_cast<size_t>(s.parent)]->transform();
        Object* o = Object::Create(s.name, parent);
        o->transform().SetPosition(SegmentPosition(i, ball->transform().position()));
        switch (s.shape) {
            case Shape::Sphere: o->AddComponent<SphereCollider>()->SetRadius(s.size.x); break;
            case Shape::Box: o->AddComponent<BoxCollider>()->SetSize(s.size); break;
            case Shape::CapsuleX:
            case Shape::CapsuleY: {
                auto* c = o->AddComponent<CapsuleCollider>();
                c->SetDirection(s.shape == Shape::CapsuleX ? 0 : 1);
                c->SetRadius(s.size.x);
                c->SetHeight(s.size.y);
                break;
            }
        }
        auto* rb = o->AddComponent<Rigidbody>();
        rb->SetMass(s.mass);
        rb->SetMaxAngularVelocity(10);
        objects.push_back(o);
        bodies.push_back(rb);
        if (s.parent >= 0) {
            auto* j = o->AddComponent<CharacterJoint>();
            j->SetConnectedBody(bodies[static_cast<size_t>(s.parent)]);
            j->SetAnchor(-s.offset * 0.5f);
            j->SetSwing1Limit({30});
            j->SetSwing2Limit({30});
        }
    }
    for (auto& pair : kStretch) {
        auto* j = objects[static_cast<size_t>(pair[0])]->AddComponent<ConfigurableJoint>();
        j->SetConnectedBody(bodies[static_cast<size_t>(pair[1])]);
        j->SetAutoConfigureConnectedAnchor(false);
        j->SetAnchor({0, 0, 0});
        j->SetConnectedAnchor({0, 0, 0});
        for (int k = 0; k < 3; ++k) j->SetMotion(k, ConfigurableJointMotion::Limited);
        j->SetLinearLimit({glm::length(SegmentPosition(pair[0], base) - SegmentPosition(pair[1], base))});
    }
    auto* spring = ball->AddComponent<SpringJoint>();
    spring->SetConnectedBody(bodies[0]);
    spring->SetAutoConfigureConnectedAnchor(false);
    // As the game binds it: the ball's centre to a point below the hips that sits on the ball's
    // centre at rest.
    spring->SetConnectedAnchor({0, -kSegments[0].offset.y, 0});
    spring->SetSpring(kSpring);
    spring->SetDamper(kDamper);
    spring->SetMaxDistance(0.0f);
    ball->AddComponent<LimbLoad>()->segments = bodies;
}

void BuildLayerWorld() {
    using namespace engine;
    World::Reset();
    Object* floor = Object::Create("floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({60, 1, 60});
    for (int r = 0; r < kRagdolls; ++r) BuildLayerRagdoll({static_cast<float>(r) * 3.0f - 6.0f, 0, 0});
    World::Frame(kDt);  // Start calls and the first step
}

void BM_Layer(benchmark::State& state) {
    BuildLayerWorld();
    for (auto _ : state) engine::World::Frame(kDt);
    state.SetItemsProcessed(state.iterations());
    engine::World::Reset();
}

// ---------------------------------------------------------------------------------------------
// Plain Bullet: the same bodies, joints and load written directly against Bullet.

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

void BM_PlainBullet(benchmark::State& state) {
    PlainWorld w;
    w.Build();
    w.Step();
    for (auto _ : state) w.Step();
    state.SetItemsProcessed(state.iterations());
}

/// Keeps the per-step time of each run.
class Collector : public benchmark::ConsoleReporter {
public:
    double layer = 0, plain = 0;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
            const double perStep = r.real_accumulated_time / static_cast<double>(r.iterations);
            if (r.benchmark_name().find("BM_Layer") != std::string::npos) layer = perStep;
            if (r.benchmark_name().find("BM_PlainBullet") != std::string::npos) plain = perStep;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

BENCHMARK(BM_PlainBullet)->MinTime(2.0);
BENCHMARK(BM_Layer)->MinTime(2.0);

int main(int argc, char** argv) {
    engine::Log::ClearSinks();
    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    if (collector.layer > 0 && collector.plain > 0) {
        std::printf("plain_bullet_steps_per_second=%.0f\n", 1.0 / collector.plain);
        std::printf("layer_steps_per_second=%.0f\n", 1.0 / collector.layer);
        std::printf("layer_vs_bullet_ratio=%.3f\n", collector.layer / collector.plain);
    }
    return 0;
}
