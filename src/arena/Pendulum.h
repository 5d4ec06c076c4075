#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Mathf.h"

namespace engine {
class Object;
}

namespace tumble {

/// A weight swinging about a pivot under gravity, in the plane it was released in.
/// Owned by the swinging object; the pivot is a handle set by the stage builder.
class Pendulum : public engine::Component {
public:
    engine::Handle<engine::Object> m_anchor;  ///< the pivot
    float g = 9.8f;                         ///< m/s²
    engine::Vector3 m_rotateAxis{0.0f};     ///< fixed when it starts
    float w = 0.0f;                         ///< rad/s

    void Start() override;
    void Update() override;
};

}  // namespace tumble
