// The game's bodies against bare physics: five tuned ragdolls on the physics layer, standing and
// walking under their limb drive and state machine (the real components), beside five ragdolls
// on plain Bullet with a fixed load and no drive. A third run has the same game bodies with the
// drive switched off, to tell the drive's share from the layer's and the template's. Each run is
// 60 s of play at 0.02 s a step, best of three interleaved rounds. Prints steps per second of
// each and, last, "drive_vs_plain_ratio=<time per step of the driven bodies ÷ time per step of
// plain Bullet>".
#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BestStepCollector.h"
#include "PlainBulletRagdolls.h"
#include "characters/Body.h"
#include "characters/BodyController.h"
#include "characters/BodyMotion.h"
#include "core/ClassStatics.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "match/Logic.h"
#include "scenes/BodyCrowd.h"
#include "scenes/StageHooks.h"

namespace {

using engine::Vector3;
using RoleState = tumble::GameConstants::RoleState;
constexpr int kStepsPerSecond = 50;
constexpr int kTimedSteps = 60 * kStepsPerSecond;

void ResetGame() {
    engine::World::Reset();
    tumble::ClassStatics::ResetAll();
    tumble::Body::ResetStatics();
    tumble::Logic::ResetStatics();
}

/// Five bodies dropped where they stand and stepped until all have stood up and their hands and
/// feet have their colliders back, so the timed steps see bodies at play, not the stand-up.
tumble::BodyCrowd StandingCrowd() {
    ResetGame();
    tumble::Logic::gameState = tumble::GameConstants::GameState::Playing;
    tumble::BodyCrowd crowd = tumble::BodyCrowd::Create(plain_ragdolls::kRagdolls, 3.0f);
    for (tumble::BodyScene& one : crowd.bodies) one.body->state = RoleState::Spawning;
    auto allUp = [&] {
        for (const tumble::BodyScene& one : crowd.bodies)
            if (!one.body->isStandUp) return false;
        return true;
    };
    for (int i = 0; i < 20 * kStepsPerSecond && !allUp(); ++i) engine::World::Frame(plain_ragdolls::kDt);
    for (int i = 0; i < 4 * kStepsPerSecond; ++i) engine::World::Frame(plain_ragdolls::kDt);
    return crowd;
}

/// A six-second round per body, each a little later than the last: walk away for two seconds,
/// stand for one, walk back for two, stand for one. The bodies keep to their lanes and the
/// timed steps mix walking, turning and standing.
void FeedInput(tumble::BodyCrowd& crowd, int step) {
    constexpr int kRound = 6 * kStepsPerSecond;
    for (size_t i = 0; i < crowd.bodies.size(); ++i) {
        tumble::BodyController& c = *crowd.bodies[i].controls;
        const int t = (step + static_cast<int>(i) * kStepsPerSecond) % kRound;
        const bool out = t < 2 * kStepsPerSecond;
        const bool back = t >= 3 * kStepsPerSecond && t < 5 * kStepsPerSecond;
        c.walkSpeed = out || back ? 1.0f : 0.0f;
        if (out || back) c.walkDirection = Vector3(0.0f, 0.0f, out ? 1.0f : -1.0f);
        c.targetYawAngle = back ? 180.0f : 0.0f;
    }
}

void RunGameBodies(benchmark::State& state, bool drive) {
    tumble::BodyCrowd crowd = StandingCrowd();
    for (tumble::BodyScene& one : crowd.bodies) one.body->motionControl->isGo = drive;
    int step = 0;
    for (auto _ : state) {
        FeedInput(crowd, step++);
        engine::World::Frame(plain_ragdolls::kDt);
    }
    int standing = 0;
    for (const tumble::BodyScene& one : crowd.bodies)
        standing += one.body->state == RoleState::Idle || one.body->state == RoleState::Walk ? 1 : 0;
    // A run where the bodies lay on the floor would time the wrong thing; say so beside the figure.
    state.counters["bodies_on_their_feet"] = standing;
    state.SetItemsProcessed(state.iterations());
    ResetGame();
}

void BM_GameBodiesDriven(benchmark::State& state) { RunGameBodies(state, true); }
void BM_GameBodiesNoDrive(benchmark::State& state) { RunGameBodies(state, false); }

using plain_ragdolls::BM_PlainBullet;

}  // namespace

int main(int argc, char** argv) {
    engine::Log::ClearSinks();
    // Interleaved rounds, so that a slow patch of the machine hits every kind alike.
    constexpr int kRounds = 3;
    for (int round = 0; round < kRounds; ++round) {
        const std::string suffix = "/round" + std::to_string(round);
        benchmark::RegisterBenchmark(("BM_PlainBullet" + suffix).c_str(), BM_PlainBullet)->Iterations(kTimedSteps);
        benchmark::RegisterBenchmark(("BM_GameBodiesNoDrive" + suffix).c_str(), BM_GameBodiesNoDrive)->Iterations(kTimedSteps);
        benchmark::RegisterBenchmark(("BM_GameBodiesDriven" + suffix).c_str(), BM_GameBodiesDriven)->Iterations(kTimedSteps);
    }
    benchmark::Initialize(&argc, argv);
    bench_util::BestStepCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    const double driven = collector.Best("BM_GameBodiesDriven");
    const double noDrive = collector.Best("BM_GameBodiesNoDrive");
    const double plain = collector.Best("BM_PlainBullet");
    if (driven > 0 && plain > 0) {
        std::printf("plain_bullet_steps_per_second=%.0f\n", 1.0 / plain);
        if (noDrive > 0) {
            std::printf("game_bodies_no_drive_steps_per_second=%.0f\n", 1.0 / noDrive);
            std::printf("drive_vs_no_drive_ratio=%.3f\n", driven / noDrive);
        }
        std::printf("game_bodies_driven_steps_per_second=%.0f\n", 1.0 / driven);
        std::printf("drive_vs_plain_ratio=%.3f\n", driven / plain);
    }
    return 0;
}
