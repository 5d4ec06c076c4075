#pragma once
#include "engine/Component.h"

namespace tumble {

/// Removes a one-shot effect object once its particle system has finished.
class ParticleSystemAutoDestroy : public engine::Component {
public:
    void Start() override;
};

}  // namespace tumble
