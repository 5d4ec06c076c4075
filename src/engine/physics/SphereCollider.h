#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// Sphere of `radius` (m, scaled by the largest absolute axis of the lossy scale).
class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(Kind::Sphere) {}
    float radius() const { return radius_; }
    void SetRadius(float r);

private:
    float radius_ = 0.5f;
};

}  // namespace engine
