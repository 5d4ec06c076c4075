#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/ParticleSystem.h"

namespace tumble {

/// Removes an effect object once every particle system in it has stopped.
class DestoyParseSysteam : public engine::Component {
public:
    std::vector<engine::Handle<engine::ParticleSystem>> particleSystems;

    void Start() override;
    void Update() override;
};

}  // namespace tumble
