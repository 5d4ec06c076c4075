// The physics layer against plain Bullet: five ragdolls on sprung balls, stepped at 0.02 s with a
// few forces and torques per segment each step. Prints steps per second of both, their ratio and,
// last, "layer_vs_bullet_ratio=<time per step of the layer ÷ time per step of plain Bullet>".
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BestStepCollector.h"
#include "PlainBulletRagdolls.h"

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SpringJoint.h"

namespace {

using namespace plain_ragdolls;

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

// Plain Bullet (BM_PlainBullet, PlainBulletRagdolls.h): the same bodies, joints and load written
// directly against Bullet.

}  // namespace

int main(int argc, char** argv) {
    engine::Log::ClearSinks();
    // The same number of steps from the same start for both, so both simulate the same story
    // (standing, falling, lying), in interleaved rounds so that a slow patch of the machine hits
    // both kinds alike.
    constexpr int kRounds = 5;
    constexpr int kSteps = 1500;
    for (int round = 0; round < kRounds; ++round) {
        benchmark::RegisterBenchmark(("BM_PlainBullet/round" + std::to_string(round)).c_str(), BM_PlainBullet)
            ->Iterations(kSteps);
        benchmark::RegisterBenchmark(("BM_Layer/round" + std::to_string(round)).c_str(), BM_Layer)->Iterations(kSteps);
    }
    benchmark::Initialize(&argc, argv);
    bench_util::BestStepCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    const double layer = collector.Best("BM_Layer");
    const double plain = collector.Best("BM_PlainBullet");
    if (layer > 0 && plain > 0) {
        std::printf("plain_bullet_steps_per_second=%.0f\n", 1.0 / plain);
        std::printf("layer_steps_per_second=%.0f\n", 1.0 / layer);
        std::printf("layer_vs_bullet_ratio=%.3f\n", layer / plain);
    }
    return 0;
}
