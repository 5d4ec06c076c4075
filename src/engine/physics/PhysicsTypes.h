#pragma once
#include <cstdint>
#include <vector>

#include "engine/Bounds.h"
#include "engine/Mathf.h"

namespace engine {

class Collider;
class Rigidbody;
class Object;
class Transform;

/// How a force or torque changes a rigidbody's motion at the next physics step.
/// Force and Impulse divide by mass (or inertia); Acceleration and VelocityChange ignore them.
/// Force and Acceleration are multiplied by the fixed step; Impulse and VelocityChange are not.
enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

/// Whether a query reports trigger colliders. UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

/// Per-axis freezes of a rigidbody (world axes). Bit values as the game's data uses them.
enum RigidbodyConstraints : int {
    kRigidbodyConstraintsNone = 0,
    kFreezePositionX = 1 << 1,
    kFreezePositionY = 1 << 2,
    kFreezePositionZ = 1 << 3,
    kFreezeRotationX = 1 << 4,
    kFreezeRotationY = 1 << 5,
    kFreezeRotationZ = 1 << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

/// One point of a contact report.
struct ContactPoint {
    Vector3 point{0.0f};    ///< world position (midway between the two surfaces)
    Vector3 normal{0.0f};   ///< unit, points from the other collider toward the receiving one
    float separation = 0;   ///< m, negative while penetrating
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

/// Contact report handed to OnCollisionEnter/Stay/Exit. Pointers are valid during the call only.
class Collision {
public:
    std::vector<ContactPoint> contacts;  ///< empty in OnCollisionExit
    /// N·s: total normal impulse the solver applied to the receiving side this step (points
    /// along the receiver's contact normals).
    Vector3 impulse{0.0f};
    /// m/s: the other side's velocity minus the receiver's, taken before the step's solve.
    Vector3 relativeVelocity{0.0f};
    Collider* collider = nullptr;    ///< the other collider
    Rigidbody* rigidbody = nullptr;  ///< the other collider's rigidbody, nullptr when static
    Object* gameObject = nullptr;    ///< the other collider's object
    Transform* transform = nullptr;  ///< the other collider's rigidbody's transform, else its own

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
};

/// Result of a ray or sphere cast.
struct RaycastHit {
    Vector3 point{0.0f};   ///< world point of impact (zero for sphere casts that start overlapping)
    Vector3 normal{0.0f};  ///< surface normal at the impact, unit
    float distance = 0.0f; ///< m along the cast direction
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  ///< nullptr for static colliders
    Transform* transform = nullptr;  ///< the rigidbody's transform, else the collider's
};

}  // namespace engine
