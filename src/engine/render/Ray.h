#pragma once
#include "engine/Mathf.h"

namespace engine {

/// A half line: origin and unit direction (world space).
struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
