#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Mathf.h"
#include "engine/Random.h"
#include "engine/render/Material.h"

namespace engine {

/// A value drawn uniformly between min and max (inclusive) for each new particle.
struct MinMax {
    float min = 0.0f;
    float max = 0.0f;
    MinMax() = default;
    MinMax(float v) : min(v), max(v) {}  // NOLINT: a constant converts implicitly
    MinMax(float a, float b) : min(a), max(b) {}
};

/// One live particle, as GetParticles hands it out and SetParticles takes it back.
/// Positions are world space in World simulation space, else local to the system's object.
struct Particle {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};       ///< m/s
    float startLifetime = 1.0f;   ///< s
    float remainingLifetime = 1.0f;  ///< s; a particle set to <= 0 dies at the next step
    float startSize = 1.0f;       ///< m
    Color startColor = Color::White();
    float rotation = 0.0f;        ///< degrees about the view axis
    uint32_t randomSeed = 0;
    /// Size and colour now, after the over-lifetime multipliers.
    float currentSize = 1.0f;
    Color currentColor = Color::White();
};

enum class ParticleSimulationSpace { Local, World };
enum class ParticleStopAction { None, Disable, Destroy, Callback };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };
enum class ParticleShape { Sphere, Hemisphere, Cone, Point };

/// A burst: `count` particles at `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
};

/// CPU particle system, simulated in its object's LateUpdate on game time, drawn as
/// camera-facing quads with `material` (default: a soft round dot, alpha blended).
///
/// Life: Play() starts a cycle of `duration` seconds (after startDelay); with loop the cycles
/// repeat. Emission ends with a non-looping cycle or Stop(); the system then keeps playing
/// until its last particle dies, and then it is stopped: isStopped becomes true and the stop
/// action runs once (Callback calls `onStopped`, Destroy destroys the object, Disable
/// deactivates it). Clear() removes the particles (a stopped-emitting system then stops).
/// Randomness comes from the system's own generator, seeded per system (deterministic).
class ParticleSystem : public Component {
public:
    ParticleSystem();

    // ---- main
    float duration = 5.0f;   ///< s per cycle
    bool loop = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;  ///< s
    MinMax startLifetime{5.0f};
    MinMax startSpeed{5.0f};
    MinMax startSize{1.0f};
    MinMax startRotation{0.0f};
    Color startColor = Color::White();
    Color startColor2 = Color::White();  ///< each particle picks between startColor and this
    float gravityModifier = 0.0f;  ///< × 9.81 m/s² downward
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    int maxParticles = 1000;
    ParticleStopAction stopAction = ParticleStopAction::None;
    std::function<void(ParticleSystem&)> onStopped;  ///< called by the Callback stop action

    // ---- emission and shape
    float rateOverTime = 10.0f;  ///< particles per second while emitting
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 0.5f;   ///< m
    float shapeAngle = 25.0f;   ///< cone half angle, degrees (emits along local +z)

    // ---- over lifetime
    float endSizeMultiplier = 1.0f;       ///< size × lerp(1, this, age)
    Color endColorMultiplier = Color::White();  ///< colour × lerp(white, this, age)
    float drag = 0.0f;                    ///< 1/s, velocity damping

    std::shared_ptr<Material> material;

    // ---- control
    void Play();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause();
    void Clear();
    /// Emits `count` particles now (also while stopped; the system plays until they die).
    void Emit(int count);
    /// Advances the simulation by `seconds` (as the frame loop does with the game delta).
    void Simulate(float seconds);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    /// s into the current cycle.
    float time() const { return time_; }

    /// Copies the live particles into `out` (resized); returns the count.
    int GetParticles(std::vector<Particle>& out) const;
    /// Replaces the live particles with the first `count` of `in` (all when count < 0).
    void SetParticles(const std::vector<Particle>& in, int count = -1);
    const std::vector<Particle>& particles() const { return particles_; }
    /// Particle position in world space.
    Vector3 WorldPosition(const Particle& p) const;

    void Start() override;
    void LateUpdate() override;

private:
    void SpawnOne();
    void StoppedNow();
    std::vector<Particle> particles_;
    Random random_;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
    float delayLeft_ = 0.0f;
    float emitCarry_ = 0.0f;
    size_t nextBurst_ = 0;
};

}  // namespace engine
