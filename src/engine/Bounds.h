#pragma once
#include "engine/Mathf.h"

namespace engine {

/// Axis-aligned box (world space for colliders, local space for meshes).
struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};  ///< half the size
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    bool Contains(const Vector3& p) const {
        return glm::all(glm::lessThanEqual(min(), p)) && glm::all(glm::lessThanEqual(p, max()));
    }
    bool Intersects(const Bounds& o) const {
        return glm::all(glm::lessThanEqual(min(), o.max())) && glm::all(glm::lessThanEqual(o.min(), max()));
    }
};

}  // namespace engine
