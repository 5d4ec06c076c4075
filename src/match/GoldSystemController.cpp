/*
 * Draws coin particles toward the HUD's coin icon for two components that share the helpers here.
 * Start finds the icon and the particle system, switches the system to world space and plays it if
 * stopped. Update then reads the live particles into a buffer, moves them part of the way and
 * writes them back. World space has to come first, since the goal is a world position. Without a
 * target or a playing system, Update leaves the particles alone.
 */
#include "match/GoldSystemController.h"

#include <algorithm>

#include "core/Names.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "match/GameController.h"
#include "match/GoldWorldPos.h"
#include "match/UIController.h"

namespace tumble {
namespace {

/// Our particles run in world or local space only: a system steered to a target runs in world
/// space and moves toward the target's world position, which is its origin in the target's frame.
void FollowTarget(engine::ParticleSystem* system, engine::Transform* t) {
    // The transform serves here as a condition: without a target the system keeps its current
    // space.
    if (!system || !t) return;
    if (system->simulationSpace != engine::ParticleSimulationSpace::World) {
        // Live particles are carried over into world space so none jumps.
        std::vector<engine::Particle> live;
        const int n = system->GetParticles(live);
        // Positions are converted while the system still runs in its old space, and written back
        // after the switch.
        for (int i = 0; i < n; ++i) live[static_cast<size_t>(i)].position = system->WorldPosition(live[static_cast<size_t>(i)]);
        system->simulationSpace = engine::ParticleSimulationSpace::World;
        system->SetParticles(live, n);
    }
}

void PlayTree(engine::Object& root) {
    // Children already running are left as they are, so their effect does not restart.
    for (auto* ps : root.GetComponentsInChildren<engine::ParticleSystem>())
        if (ps->isStopped()) ps->Play();
}

}  // namespace

// Walks controller, canvas, HUD, coin panel and coin; a gap at any step gives nullptr, as does a
// coin without children.
engine::Transform* GoldSystemController::HudCoinTarget() {
    const GameController* game = GameController::Instance.Get();
    engine::Object* canvas = game ? game->canvas.Get() : nullptr;
    UIController* hud = canvas ? canvas->GetComponent<UIController>() : nullptr;
    engine::Object* panel = hud ? hud->conPanel.Get() : nullptr;
    engine::Transform* coin = panel ? panel->transform().Find(names::kCoin) : nullptr;
    return coin && coin->childCount() > 0 ? coin->GetChild(0) : nullptr;
}

int GoldSystemController::Steer(engine::ParticleSystem& system, std::vector<engine::Particle>& buffer,
                                const engine::Transform& goal, float speed) {
    const int n = system.GetParticles(buffer);
    const engine::Vector3 to = goal.position();
    for (int i = 0; i < n; ++i) {
        engine::Particle& p = buffer[static_cast<size_t>(i)];
        // The step is a share of the remaining way per call, not per second. With speed 0.25, a
        // particle 8 units away is 6 away after one frame and 4.5 after two.
        p.position = p.position + (to - p.position) * speed;
    }
    system.SetParticles(buffer, n);
    return n;
}

void GoldSystemController::Start() {
    // A target set beforehand survives when the HUD has no icon to offer.
    if (engine::Transform* t = HudCoinTarget()) target = &t->object();
    if (!par) par = object().GetComponent<engine::ParticleSystem>();
    // Reserving the maximum up front spares the buffer from growing during play. A negative
    // maximum is raised to 0, because the cast to size_t would turn it into a huge number.
    if (engine::ParticleSystem* ps = par.Get()) arrPar.reserve(static_cast<size_t>(std::max(ps->maxParticles, 0)));
    SetTarget(target ? &target->transform() : nullptr);
    Play();
}

void GoldSystemController::Update() {
    engine::ParticleSystem* ps = par.Get();
    engine::Transform* goal = target ? &target->transform() : nullptr;
    if (!ps || !goal || !ps->isPlaying()) return;
    // Repeated each frame so a system put back into another space is converted before steering; in
    // world space already, this changes nothing.
    SetTarget(goal);
    arrCount = Steer(*ps, arrPar, *goal, speed);
}

void GoldSystemController::SetTarget(engine::Transform* t) { FollowTarget(par.Get(), t); }

void GoldSystemController::Play() {
    // The test looks at par, while playing covers the systems on this object and below it.
    if (engine::ParticleSystem* ps = par.Get(); ps && ps->isStopped()) PlayTree(object());
}

// Same order as the other component's Start, and it also keeps the HUD controller found on the
// canvas.
void GoldWorldPos::Start() {
    if (engine::Transform* t = GoldSystemController::HudCoinTarget()) target = &t->object();
    if (const GameController* game = GameController::Instance.Get())
        if (engine::Object* canvas = game->canvas.Get()) uiController = canvas->GetComponent<UIController>();
    if (!par) par = object().GetComponent<engine::ParticleSystem>();
    if (engine::ParticleSystem* ps = par.Get()) arrPar.reserve(static_cast<size_t>(std::max(ps->maxParticles, 0)));
    SetTarget(target ? &target->transform() : nullptr);
    Play();
}

void GoldWorldPos::Update() {
    engine::ParticleSystem* ps = par.Get();
    engine::Transform* goal = target ? &target->transform() : nullptr;
    if (!ps || !goal || !ps->isPlaying()) return;
    SetTarget(goal);
    // The shared step with this component's own buffer and speed, so both effects move alike at
    // equal speed.
    arrCount = GoldSystemController::Steer(*ps, arrPar, *goal, speed);
}

void GoldWorldPos::SetTarget(engine::Transform* t) { FollowTarget(par.Get(), t); }

void GoldWorldPos::Play() {
    if (engine::ParticleSystem* ps = par.Get(); ps && ps->isStopped()) PlayTree(object());
}

}  // namespace tumble
