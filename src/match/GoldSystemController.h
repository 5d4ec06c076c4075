#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
class Object;
class Transform;
}

namespace tumble {

/// Steers the particles of a coin effect to the match HUD's coin icon: each frame every particle
/// covers `speed` of its remaining way to the icon (1 puts it on the icon at once).
///
/// Owned by the effect object, beside its particle system. Without a match HUD (the lobby) it
/// finds no target and the particles keep the effect's own motion.
class GoldSystemController : public engine::Component {
public:
    engine::Handle<engine::ParticleSystem> par;
    std::vector<engine::Particle> arrPar;
    int arrCount = 0;
    /// The object of the HUD coin icon's landing point.
    engine::Handle<engine::Object> target;
    float speed = 1.0f;

    void Start() override;
    void Update() override;

    /// Makes the particles move in the target's frame; an empty target changes nothing.
    void SetTarget(engine::Transform* t);
    /// Plays the particle system (with its children) when it is stopped.
    void Play();

    /// The match HUD's coin landing point: child 0 of "coin" under the HUD's coin panel.
    static engine::Transform* HudCoinTarget();
    /// One steering step of `system` toward `goal`; shared with GoldWorldPos.
    static int Steer(engine::ParticleSystem& system, std::vector<engine::Particle>& buffer, const engine::Transform& goal,
                     float speed);
};

}  // namespace tumble
