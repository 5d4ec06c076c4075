/*
 * Runs particles on the CPU: LateUpdate passes the frame's delta time to Simulate, which ages and
 * moves the live particles, drops the dead ones and then spawns new ones from the bursts and the
 * rate. playing_ lets Simulate run, emitting_ lets it spawn, and paused_ tells a pause from a
 * stop. Play sorts the bursts and resets the cycle, while Emit spawns outside any cycle. Once
 * emission is over and no particle is left, StoppedNow ends the run and carries out the stop
 * action.
 */
#include "engine/ActiveList.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/ProceduralTextures.h"

namespace engine {
namespace {
constexpr float kGravity = 9.81f;

// Equal bounds return the constant without using up a random number. Swapped bounds are put in
// order first, so (3, 1) draws between 1 and 3.
float Draw(Random& r, const MinMax& m) { return m.min == m.max ? m.min : r.Range(std::min(m.min, m.max), std::max(m.min, m.max)); }

Color Mul(Color a, Color b) { return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a); }
}  // namespace

ParticleSystem::ParticleSystem()
    : material(std::make_shared<Material>(Shader::Find("Particles/Alpha Blended"))), random_(Random::Global().NextU64()) {
    material->mainTexture = ProceduralTextures::SoftDot();
    JoinActiveList(ActiveList<ParticleSystem>::Instance());
}

void ParticleSystem::Start() {
    if (playOnAwake && !playing_ && !paused_) Play();
}

void ParticleSystem::Play() {
    // Resuming leaves time_, the burst index and emitting_ as they were at the pause; only a fresh
    // start resets them.
    if (paused_) {
        paused_ = false;
        playing_ = true;
        return;
    }
    if (playing_ && emitting_) return;
    // Simulate walks the bursts with one rising index, so they must be in time order. Bursts added
    // during a cycle stay unsorted until the next fresh start.
    std::stable_sort(bursts.begin(), bursts.end(), [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    playing_ = true;
    emitting_ = true;
    time_ = 0.0f;
    delayLeft_ = startDelay;
    emitCarry_ = 0.0f;
    nextBurst_ = 0;
}

void ParticleSystem::Stop(ParticleStopBehavior behavior) {
    emitting_ = false;
    paused_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
    if (playing_ && particles_.empty()) StoppedNow();
}

void ParticleSystem::Pause() {
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
}

void ParticleSystem::Clear() {
    particles_.clear();
    if (playing_ && !emitting_) StoppedNow();
}

void ParticleSystem::StoppedNow() {
    // The flags are cleared before the action runs, so onStopped sees a stopped system and can
    // call Play again.
    playing_ = false;
    emitting_ = false;
    switch (stopAction) {
        case ParticleStopAction::Callback:
            if (onStopped) onStopped(*this);
            break;
        case ParticleStopAction::Destroy: Object::Destroy(&object()); break;
        case ParticleStopAction::Disable: object().SetActive(false); break;
        case ParticleStopAction::None: break;
    }
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == ParticleSimulationSpace::World ? p.position : transform().TransformPoint(p.position);
}

void ParticleSystem::SpawnOne() {
    if (particleCount() >= maxParticles) return;
    Particle p;
    Vector3 dir(0, 0, 1), pos(0.0f);
    switch (shape) {
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere: {
            // An even z together with an even angle spreads directions evenly over the sphere; a
            // hemisphere keeps z at 0 or above.
            const float z = random_.Range(shape == ParticleShape::Sphere ? -1.0f : 0.0f, 1.0f);
            const float a = random_.Range(0.0f, 2.0f * Mathf::PI);
            const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
            dir = Vector3(r * std::cos(a), r * std::sin(a), z);
            pos = dir * shapeRadius * random_.Value();
            break;
        }
        case ParticleShape::Cone: {
            const float a = random_.Range(0.0f, 2.0f * Mathf::PI);
            const float rr = shapeRadius * std::sqrt(random_.Value());
            pos = Vector3(rr * std::cos(a), rr * std::sin(a), 0.0f);
            // The lean grows from none at the centre to shapeAngle at the rim. At 25 degrees and
            // half the radius, spread is 0.466 * 0.5 = 0.233, about 13 degrees.
            const float spread = std::tan(shapeAngle * Mathf::Deg2Rad) * (shapeRadius > 0 ? rr / shapeRadius : random_.Value());
            dir = Math3::Normalized(Vector3(std::cos(a) * spread, std::sin(a) * spread, 1.0f));
            break;
        }
        case ParticleShape::Point: break;
    }
    const float speed = Draw(random_, startSpeed);
    if (simulationSpace == ParticleSimulationSpace::World) {
        p.position = transform().TransformPoint(pos);
        p.velocity = transform().TransformDirection(dir) * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    p.startLifetime = p.remainingLifetime = std::max(0.001f, Draw(random_, startLifetime));
    p.startSize = p.currentSize = Draw(random_, startSize);
    p.startColor = p.currentColor = Color::Lerp(startColor, startColor2, random_.Value());
    p.rotation = Draw(random_, startRotation);
    p.randomSeed = static_cast<uint32_t>(random_.NextU64());
    particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) SpawnOne();
    if (count > 0 && !playing_) {
        playing_ = true;
        emitting_ = false;
        paused_ = false;
    }
}

void ParticleSystem::Simulate(float dt) {
    if (!playing_ || dt <= 0.0f) return;
    // Motion and ageing first: particles born in this step start their life at its end.
    const Vector3 gravityLocal = simulationSpace == ParticleSimulationSpace::World
                                     ? Vector3(0, -kGravity * gravityModifier, 0)
                                     : transform().InverseTransformDirection(Vector3(0, -kGravity * gravityModifier, 0));
    // The exponential keeps damping independent of frame rate: two steps of dt / 2 scale a
    // velocity as much as one of dt.
    const float damp = drag > 0.0f ? std::exp(-drag * dt) : 1.0f;
    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        p.velocity = (p.velocity + gravityLocal * dt) * damp;
        p.position += p.velocity * dt;
        const float age = Mathf::Clamp01(1.0f - p.remainingLifetime / std::max(p.startLifetime, 1e-6f));
        p.currentSize = p.startSize * Mathf::Lerp(1.0f, endSizeMultiplier, age);
        p.currentColor = Mul(p.startColor, Color::Lerp(Color::White(), endColorMultiplier, age));
    }
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
    // Emission.
    if (emitting_) {
        float left = dt;
        if (delayLeft_ > 0.0f) {
            const float used = std::min(delayLeft_, left);
            delayLeft_ -= used;
            left -= used;
        }
        while (left > 0.0f && emitting_) {
            const float cycleLeft = std::max(0.0f, duration - time_);
            // A step ends at the cycle's end, so one long dt can span cycles: at time_ 4.9 of 5, a
            // dt of 0.3 runs 0.1, wraps, then runs 0.2. With a duration of 0 the step takes all
            // that is left, which ends the loop.
            const float step = std::min(left, cycleLeft > 0.0f ? cycleLeft : left);
            const float t1 = time_ + step;
            // Bursts are fired in time order; one whose time lies past the cycle never fires.
            while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= t1) {
                for (int i = 0; i < bursts[nextBurst_].count; ++i) SpawnOne();
                ++nextBurst_;
            }
            // The fraction carries over: at 10 per second and steps of 0.016 s, the seventh step
            // reaches 1.12, spawns one and keeps 0.12. Spawns refused at maxParticles are dropped,
            // not saved up.
            emitCarry_ += rateOverTime * step;
            while (emitCarry_ >= 1.0f) {
                SpawnOne();
                emitCarry_ -= 1.0f;
            }
            time_ = t1;
            left -= step;
            if (time_ >= duration) {
                if (loop) {
                    time_ = 0.0f;
                    nextBurst_ = 0;
                } else {
                    emitting_ = false;
                    time_ = duration;
                }
            }
            if (step <= 0.0f) break;
        }
    }
    // emitting_ stays true during the start delay, so an empty system that is still waiting does
    // not count as finished.
    if (!emitting_ && particles_.empty()) StoppedNow();
}

void ParticleSystem::LateUpdate() { Simulate(Time::deltaTime()); }

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out = particles_;
    return particleCount();
}

void ParticleSystem::SetParticles(const std::vector<Particle>& in, int count) {
    // A count beyond the input is cut to its size. maxParticles is not applied here, and the
    // playing state stays as it is.
    const size_t n = count < 0 ? in.size() : std::min(in.size(), static_cast<size_t>(count));
    particles_.assign(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(n));
}

}  // namespace engine
