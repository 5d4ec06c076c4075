#pragma once
#include "engine/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace tumble {

/// Keeps a floor-bound object (set up in the scene) on its floor: once nothing lies within
/// kReach below it, it falls after its floor, through everything, and its animation stops.
/// Owned by the object.
class CheckDown : public engine::Component {
public:
    static constexpr float kReach = 6.0f;  ///< m probed straight down, every layer
    engine::RaycastHit hit;                ///< the last probe's hit

    void Update() override;
};

}  // namespace tumble
