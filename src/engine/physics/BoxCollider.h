#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// Box of full edge lengths `size` (m, in the object's local axes, scaled per axis).
class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(Kind::Box) {}
    Vector3 size() const { return size_; }
    void SetSize(const Vector3& size);

private:
    Vector3 size_{1.0f};
};

}  // namespace engine
