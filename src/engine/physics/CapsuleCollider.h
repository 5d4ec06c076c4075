#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// Capsule along a local axis (direction 0 = x, 1 = y, 2 = z). `height` is the full length
/// including both caps (at least 2 × radius).
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(Kind::Capsule) {}
    float radius() const { return radius_; }
    void SetRadius(float r);
    float height() const { return height_; }
    void SetHeight(float h);
    int direction() const { return direction_; }
    void SetDirection(int axis);

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
