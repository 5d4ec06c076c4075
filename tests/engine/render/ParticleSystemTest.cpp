/*
 * Runs particle systems through time and checks emission, lifetime, stopping, direct access to
 * particles and motion. Most tests call Simulate with chosen steps, so the expected counts can be
 * worked out by hand; one goes through the frame loop, because it checks that the object itself is
 * destroyed. A system counts as stopped only once emission has ended and no particle is left.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace {

using engine::Object;
using engine::ParticleSystem;

class ParticleTest : public testutil::TestWorld {
protected:
    // A one-second system without looping that emits nothing by itself, so each test adds only the
    // rate or bursts it wants to count.
    ParticleSystem* Make() {
        auto* ps = Object::Create("Fx")->AddComponent<ParticleSystem>();
        ps->loop = false;
        ps->duration = 1.0f;
        ps->startLifetime = 0.5f;
        ps->rateOverTime = 0.0f;
        return ps;
    }
};

TEST_F(ParticleTest, EmissionFollowsRateAndBurstsAndParticlesDieAtTheirLifetime) {
    ParticleSystem* ps = Make();
    ps->rateOverTime = 10.0f;
    ps->bursts.push_back({0.5f, 7});
    ps->Play();
    ps->Simulate(0.25f);
    EXPECT_EQ(ps->particleCount(), 2);  // 2.5 due: whole ones only
    ps->Simulate(0.25f);
    EXPECT_EQ(ps->particleCount(), 5 + 7 - 0);  // burst at 0.5 s; none has lived 0.5 s yet
    // The clock is now at 0.8 s, so with a lifetime of 0.5 s whatever was born before 0.3 s has
    // died.
    ps->Simulate(0.3f);
    // The ones born in the first 0.3 s are gone; emission continues until 1 s.
    for (const auto& p : ps->particles()) EXPECT_GT(p.remainingLifetime, 0.0f);
    EXPECT_TRUE(ps->isEmitting());
    // This reaches the duration of 1 s, which ends emission. The system still counts as playing
    // because late particles are alive; the 0.6 s step below outlasts their 0.5 s lifetime.
    ps->Simulate(0.2f);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    ps->Simulate(0.6f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleTest, StopIsReportedOnceWhenTheLastParticleDies) {
    ParticleSystem* ps = Make();
    int reports = 0;
    ps->stopAction = engine::ParticleStopAction::Callback;
    ps->onStopped = [&](ParticleSystem&) { ++reports; };
    ps->bursts.push_back({0.0f, 3});
    ps->Play();
    ps->Simulate(0.1f);
    ps->Stop();
    EXPECT_EQ(reports, 0);  // particles still alive
    EXPECT_FALSE(ps->isStopped());
    // The total of 0.6 s exceeds the 0.5 s lifetime, so the last particles die in this step and
    // the report follows. The further step after it must not report again.
    ps->Simulate(0.5f);
    EXPECT_EQ(reports, 1);
    ps->Simulate(0.5f);
    EXPECT_EQ(reports, 1);
    ps->Play();
    ps->Simulate(0.1f);
    // Clearing leaves no particle to wait for, so the report comes within this call, without
    // another Simulate.
    ps->Stop(engine::ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(reports, 2);
}

TEST_F(ParticleTest, DestroyStopActionRemovesTheObjectThroughTheFrameLoop) {
    ParticleSystem* ps = Make();
    ps->stopAction = engine::ParticleStopAction::Destroy;
    ps->bursts.push_back({0.0f, 2});
    engine::Handle<Object> h(&ps->object());
    Frames(30);  // 0.5 s: burst born, still alive
    EXPECT_TRUE(h);
    // After 90 frames, 1.5 s in all, both the 1 s duration and the particles' lifetime are over.
    // The handle tests false once its object is destroyed, which a raw pointer could not show.
    Frames(60);
    EXPECT_FALSE(h);
}

TEST_F(ParticleTest, GetAndSetParticlesReadAndWriteTheLiveParticles) {
    ParticleSystem* ps = Make();
    ps->startLifetime = 5.0f;
    ps->simulationSpace = engine::ParticleSimulationSpace::World;
    ps->startSpeed = 0.0f;
    // Emit creates particles directly, without Play and despite the rate of 0.
    ps->Emit(4);
    std::vector<engine::Particle> parts;
    ASSERT_EQ(ps->GetParticles(parts), 4);
    for (auto& p : parts) {
        p.position = engine::Vector3(1, 2, 3);
        p.velocity = engine::Vector3(0, 0, 2);
    }
    parts[3].remainingLifetime = 0.0f;  // killed by the writer
    ps->SetParticles(parts, 4);
    ps->Simulate(0.5f);
    ASSERT_EQ(ps->GetParticles(parts), 3);
    // Each survivor moved from z = 3 at 2 units per second for 0.5 s, which gives 4.
    for (auto& p : parts) EXPECT_NEAR(p.position.z, 4.0f, 1e-4f);
    // The count limits what is taken from the list, so the system is left with one particle
    // although parts holds three.
    ps->SetParticles(parts, 1);
    EXPECT_EQ(ps->particleCount(), 1);
}

TEST_F(ParticleTest, GravityPullsWorldParticlesDownAndLocalOnesFollowTheObject) {
    ParticleSystem* ps = Make();
    ps->startLifetime = 5.0f;
    ps->startSpeed = 0.0f;
    ps->shape = engine::ParticleShape::Point;
    ps->gravityModifier = 1.0f;
    ps->Emit(1);
    ps->Simulate(1.0f);
    // The velocity is updated before the position, so a single step of 1 s falls the full 9.81 and
    // not the 4.905 of the exact formula. Splitting the step would change the expected value.
    EXPECT_NEAR(ps->WorldPosition(ps->particles()[0]).y, -9.81f, 1e-3f);
    // The simulation space is left at its default, in which particles are kept relative to the
    // object; moving the object afterwards shifts the existing particle to x = 5 as well.
    ps->transform().SetPosition(engine::Vector3(5, 0, 0));
    EXPECT_NEAR(ps->WorldPosition(ps->particles()[0]).x, 5.0f, 1e-4f);
}

}  // namespace
