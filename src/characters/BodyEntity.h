#pragma once
#include <glm/mat4x4.hpp>

#include "engine/Handle.h"
#include "engine/Mathf.h"

namespace engine {
class Object;
class Collider;
class Rigidbody;
}  // namespace engine

namespace tumble {

class CollisionProbe;

/// One ragdoll segment as the ragdoll build records it. A plain record of handles: the segment's
/// components belong to its object; an entry reads empty once that object is gone.
struct BodyEntity {
    engine::Handle<engine::Object> transform;   ///< the segment's object
    engine::Handle<engine::Collider> collider;  ///< the first collider on it
    engine::Handle<engine::Rigidbody> rigidbody;
    engine::Quaternion startupRotation{1.0f, 0.0f, 0.0f, 0.0f};  ///< local rotation at build time
    engine::Handle<CollisionProbe> sensor;
    engine::Handle<engine::Object> skeleton;    ///< stays empty
    const BodyEntity* parent = nullptr;         ///< stays empty
    /// Segment world-to-local times the ragdoll root's local-to-world, both at build time.
    glm::mat4 bindPose{1.0f};

    /// True once the build filled it (object, collider and rigid body all present).
    bool valid() const;
};

}  // namespace tumble
