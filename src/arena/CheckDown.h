#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class Collider;
}

namespace tumble {

/// Keeps a floor-bound object (set up in the scene) on its floor: once nothing lies within
/// kReach below it, it falls after its floor, through everything, and its animation stops.
/// Owned by the object.
class CheckDown : public engine::Component {
public:
    static constexpr float kReach = 6.0f;  ///< m probed straight down, every layer
    engine::RaycastHit hit;                ///< the last probe's hit
    void Update() override;

private:
    /// Where the object and the floor it last found stood: while neither has moved and the floor
    /// is still there, the probe would find it again and is not cast.
    engine::Handle<engine::Collider> floor_;
    engine::Vector3 from_{0.0f};
    engine::Vector3 floorPosition_{0.0f};
    engine::Quaternion floorRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vector3 floorScale_{0.0f};
};

}  // namespace tumble
