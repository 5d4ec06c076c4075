#include "core/DestoyParseSysteam.h"

#include "engine/Object.h"

namespace tumble {

void DestoyParseSysteam::Start() {
    particleSystems.clear();
    for (engine::ParticleSystem* ps : object().GetComponentsInChildren<engine::ParticleSystem>())
        particleSystems.emplace_back(ps);
}

void DestoyParseSysteam::Update() {
    for (const auto& h : particleSystems) {
        // A system destroyed on its own counts as finished.
        if (engine::ParticleSystem* ps = h.Get(); ps && !ps->isStopped()) return;
    }
    engine::Object::Destroy(&object());
}

}  // namespace tumble
