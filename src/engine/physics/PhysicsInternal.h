#pragma once
// Engine-internal: the Bullet side of the physics layer. Included by the layer's sources only;
// no public header of the layer includes it.
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/Handle.h"
#include "engine/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics_detail {

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 ToGlm(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion ToGlm(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool Finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

/// World pose of a transform composed from local values (position, rotation, lossy scale).
struct Pose {
    Vector3 p{0.0f};
    Quaternion q{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 s{1.0f};
};
Pose WorldPose(const Transform& t);

struct BodyImpl;
struct ColliderImpl;

/// Whether an object has a component that may take contact calls, with what the answer was
/// worked out from: the number of components and the newest one (components are only appended
/// during a frame and removed at its end, so a different set shows in one or the other).
struct ListenerCache {
    size_t count = static_cast<size_t>(-1);
    const void* newest = nullptr;
    const std::type_info* newestType = nullptr;
    bool listens = true;
};

/// What a btCollisionObject's user pointer names.
struct SimObject {
    enum class Kind : uint8_t { Body, Static, Trigger };
    Kind kind = Kind::Static;
    BodyImpl* body = nullptr;          ///< Body: the body; Trigger: the body it follows (may be null)
    ColliderImpl* collider = nullptr;  ///< Static/Trigger: the collider; Body: null
};

struct ColliderImpl {
    Collider* owner = nullptr;
    uint32_t id = 0;                   ///< never reused
    bool registered = false;           ///< known to the physics world
    BodyImpl* body = nullptr;          ///< attached body, null when static
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> triangles;
    std::vector<btVector4> hullPlanes;  ///< hull shapes: outward unit normal and offset of each face (local)
    std::unique_ptr<btCollisionObject> object;  ///< own object: static colliders and triggers
    SimObject sim;
    btTransform inBody = btTransform::getIdentity();  ///< leaf pose in the body's centre-of-mass frame
    Pose lastPose;                     ///< static: object pose the shape was placed at
    uint64_t poseSeenAt = 0;           ///< static: pose-write count when lastPose was last known current (0: not yet)
    float volume = 0.0f;
    int layer = -1;                    ///< object layer the pairs were last filtered with
    ListenerCache listeners;           ///< of the collider's object
    std::vector<uint32_t> ignoredWith;  ///< ids of colliders it does not collide with (IgnoreCollision)
    uint32_t ignoredGeneration = 0;     ///< pair-switch generation of ignoredWith (older: empty)
};

struct BodyImpl {
    Rigidbody* owner = nullptr;
    uint32_t id = 0;
    bool registered = false;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;  ///< shape while no solid collider is enabled
    SimObject sim;
    std::vector<ColliderImpl*> solids;    ///< in compound child order
    std::vector<ColliderImpl*> triggers;
    bool hasShape = false;                ///< at least one solid collider
    Vector3 comOffset{0.0f};              ///< centre of mass from the object origin, object-rotation frame (m)
    Vector3 unitInertia{1.0f};            ///< inertia per kg, body frame
    Vector3 objectScale{1.0f};
    // Queued forces of the next step (world frame).
    Vector3 linImpulse{0.0f}, linDeltaV{0.0f}, angImpulse{0.0f}, angDeltaV{0.0f};
    bool hasQueued = false;
    // Pose sync.
    Vector3 lastPos{0.0f};
    Quaternion lastRot{1.0f, 0.0f, 0.0f, 0.0f};
    int depth = 0;
    bool hasKinematicTarget = false;
    bool followsTarget = false;           ///< kinematic: moved to its target this step, object follows after it
    Vector3 targetPos{0.0f};
    Quaternion targetRot{1.0f, 0.0f, 0.0f, 0.0f};
    // Velocities at the start of the step, before forces (contacts' relative velocity, friction state).
    Vector3 startVel{0.0f}, startAngVel{0.0f};
    // World pose of the object within one pass over the bodies (parents first), so that a child
    // composes its pose from its nearest ancestor body's instead of walking to the root.
    Pose pose;
    uint32_t poseStamp = 0;                ///< pass that wrote `pose`; 0: never
    bool chainValid = false;               ///< anchor and chain describe the hierarchy
    BodyImpl* anchor = nullptr;            ///< nearest ancestor body (null: none)
    bool hasDependents = false;            ///< some body's anchor: its pose is kept after the step
    ListenerCache listeners;               ///< of the body's object
    /// Bodies it does not collide with because a joint between them says so (once per joint).
    std::vector<const BodyImpl*> jointPartners;
    std::vector<const Transform*> chain;   ///< transforms between the anchor and the object, top first

    bool dynamic() const { return !owner->isKinematic(); }
    btVector3 ComWorld(const Vector3& objPos, const Quaternion& objRot) const {
        return ToBt(objPos + objRot * comOffset);
    }
};

/// One-sided distance limit between two points: the distance may shrink freely and is held at
/// or below `limit` (m). A single solver row, speculative below the limit.
class MaxDistanceConstraint : public btTypedConstraint {
public:
    MaxDistanceConstraint(btRigidBody& a, btRigidBody& b, const btVector3& pivotA, const btVector3& pivotB, btScalar limit);
    MaxDistanceConstraint(btRigidBody& a, const btVector3& pivotA, const btVector3& worldPoint, btScalar limit);
    void getInfo1(btConstraintInfo1* info) override;
    void getInfo2(btConstraintInfo2* info) override;
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0; }
    btScalar limit() const { return limit_; }
    const btVector3& pivotA() const { return pivotA_; }
    /// Body-frame pivot on B, or the world point when the limit holds A to the world.
    const btVector3& pivotB() const { return pivotB_; }
    bool toWorld() const { return toWorld_; }

private:
    btVector3 pivotA_, pivotB_;  ///< body-frame (centre of mass) pivots; B world point without a body
    btScalar limit_;
    bool toWorld_;
};

struct JointImpl {
    Joint* owner = nullptr;
    bool registered = false;
    bool dirty = true;
    bool broken = false;
    BodyImpl* a = nullptr;
    BodyImpl* b = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;  ///< 6-dof part (locks and angular limits)
    std::unique_ptr<btTypedConstraint> limit;       ///< distance part (linear limit)
    btJointFeedback feedback, limitFeedback;
    bool ignoresPair = false;   ///< this joint switched off collisions between a and b
    // Spring joints (a force element of the layer, no Bullet constraint).
    btVector3 springPivotA{0, 0, 0}, springPivotB{0, 0, 0};  ///< COM frames (B: world without a body)
    Vector3 lastForce{0.0f}, lastTorque{0.0f};
};

// The world's entry points for the components. Structural calls made during the contact
// dispatch are queued and run after it.
void RegisterBody(Rigidbody& rb);
void UnregisterBody(Rigidbody& rb);
/// Rebuilds shape, centre of mass, inertia and flags of a registered body from its colliders.
void RebuildBody(BodyImpl& body);
/// Applies mass, kinematic, gravity and freeze settings of a registered body.
void UpdateBodySettings(BodyImpl& body);
/// Moves a registered body and its object at once, keeping velocities and dropping contacts.
void TeleportBody(BodyImpl& body, const Vector3& objPos, const Quaternion& objRot);
void RegisterCollider(Collider& c);
void UnregisterCollider(Collider& c);
/// A shape property, trigger flag or centre changed.
void ColliderChanged(Collider& c);
Bounds ColliderBounds(const ColliderImpl& c);
/// World transform of a collider's leaf shape (identity for unregistered colliders).
btTransform LeafTransform(const ColliderImpl& c);
void RegisterJoint(Joint& j);
void UnregisterJoint(Joint& j);
void JointChanged(Joint& j);

/// Builds the leaf shape of a collider at the given lossy scale; sets c.volume. `convexOnly`
/// turns non-convex meshes into hulls (moving bodies).
std::unique_ptr<btCollisionShape> BuildShape(ColliderImpl& c, const Vector3& scale, bool convexOnly);
/// Where a ray first meets a collider's leaf shape placed at `leaf`, worked out from the shape's
/// geometry for spheres, boxes, capsules and small hulls (Bullet's convex ray test stops up to a
/// centimetre short of the surface and costs a run of support queries).
enum class RayMeets { Miss, Hit, Untested };
/// `fraction` of the way from `from` to `to`, world normal in `normal`. A ray that starts inside
/// the shape misses it.
RayMeets ExactRay(const ColliderImpl& c, const btCollisionShape& shape, const btTransform& leaf, const btVector3& from,
                  const btVector3& to, btScalar& fraction, btVector3& normal);
/// Nearest point of a leaf shape and whether the point is inside (world frame).
bool ShapeContains(const ColliderImpl& c, const btVector3& worldPoint);
/// Nearest point of the collider's shape to a world point (the point itself when inside;
/// hulls and meshes use their bounding box).
Vector3 ClosestPointOn(const ColliderImpl& c, const Vector3& worldPoint);

/// Bullet objects shared by the queries.
btDiscreteDynamicsWorld& DynamicsWorld();
/// Collider named by a collision object and a compound child index (-1: unknown).
ColliderImpl* ColliderOf(const btCollisionObject* object, int childIndex);
/// Collision-matrix and per-pair test between two colliders.
bool CollidersMayTouch(const ColliderImpl& a, const ColliderImpl& b);
/// A collider's list of ignored partners, emptied first when a world reset made it stale.
std::vector<uint32_t>& IgnoredWith(ColliderImpl& c);
bool Ignores(const ColliderImpl& c, uint32_t partnerId);
/// A collider going away for good: its id leaves the ignore lists of its partners, so the
/// lists of long-lived colliders hold only partners that still exist.
void ForgetIgnoredPartners(ColliderImpl& c);
bool QueriesHitTriggersGlobal();
/// An input of the collision filter changed (detectCollisions): the pairs are filtered again
/// before the next step.
void CollisionFilterChanged();
/// Brings every moved transform into the simulation.
void SyncAll();

}  // namespace engine::physics_detail
