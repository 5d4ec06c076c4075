#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

namespace physics_detail {
struct BodyImpl;
}

/// A simulated rigid body. Its colliders are the enabled colliders on its object and on child
/// objects that have no rigidbody of their own (a compound body).
///
/// Owned by its object; other code keeps a Handle<Rigidbody>. The body takes part in the
/// simulation while it is enabled and its object is active.
///
/// Step semantics (once per physics step, in this order): queued forces, gravity, then drag as
/// v *= max(0, 1 - dt * drag) (the same for angular drag), then the angular speed is clamped to
/// maxAngularVelocity, then the constraint solve and integration. After the step the object's
/// world pose is written from the body. Bodies never sleep.
///
/// Every write refuses non-finite values (logged under "Physics"); nothing non-finite reaches the
/// simulation.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    /// kg, > 0 (smaller values are clamped to 1e-7).
    void SetMass(float kg);
    /// 1/s, >= 0. Linear drag.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    /// 1/s, >= 0. Default 0.05.
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    /// rad/s, default 7. Angular speed is clamped to it at every step; setting it does not
    /// change the current angular velocity.
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float radPerSecond);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    /// A kinematic body is moved only by its transform (followed every step) and pushes dynamic
    /// bodies without being pushed.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    /// RigidbodyConstraints bits.
    int constraints() const { return constraints_; }
    void SetConstraints(int constraints);
    /// When false, the body's colliders collide with nothing (queries still see them).
    bool detectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool detect);
    /// Continuous collision for a fast body, off by default (threshold 0). In a step in which
    /// the body's centre of mass would move more than `motionThreshold` (m), a sphere of
    /// `sweptSphereRadius` (m) about it is swept along the move first, against the colliders
    /// without a rigidbody that the body may touch (the still scenery; other bodies are not
    /// swept against), and the move ends where the sphere meets one; the velocity is kept, so
    /// the contact stops the body at the next step. The sphere should lie inside the body's
    /// shape, and be wider than the gaps the body must not slip into. Both >= 0.
    float ccdMotionThreshold() const { return ccdMotionThreshold_; }
    float ccdSweptSphereRadius() const { return ccdSweptSphereRadius_; }
    void SetContinuousCollision(float motionThreshold, float sweptSphereRadius);

    /// m/s, world.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    /// rad/s, world.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);
    /// World pose of the body's object.
    Vector3 position() const;
    Quaternion rotation() const;
    /// Teleports the body (and its object) at once; velocities are kept, contacts are dropped.
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    /// Kinematic: the target pose of the next step (moves with a velocity that pushes others).
    /// Dynamic: as SetPosition / SetRotation.
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);
    /// Centre of mass relative to the object, in the object's local frame (volume-weighted centre
    /// of the enabled solid colliders).
    Vector3 centerOfMass() const;
    Vector3 worldCenterOfMass() const;
    /// kg·m², diagonal of the inertia tensor in the body frame.
    Vector3 inertiaTensor() const;
    /// Velocity of the body's material at a world point.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    // Forces take effect at the next physics step (queued and applied just before it).
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// Force in the object's local frame.
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// Force at a world point: also a torque about the centre of mass.
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    /// A push away from `position` of `force` × (1 - distance / radius) applied at the closest
    /// point of the body's colliders (radius 0: full strength at any distance; nothing beyond the
    /// radius). upwardsModifier moves the explosion centre that far below the body's closest point
    /// for the direction, lifting the body.
    void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    /// Bodies never sleep: these do nothing and IsSleeping is always false.
    void Sleep() {}
    void WakeUp() {}
    bool IsSleeping() const { return false; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Engine-internal state (physics world).
    physics_detail::BodyImpl* impl() const { return impl_.get(); }

private:
    friend struct physics_detail::BodyImpl;
    std::unique_ptr<physics_detail::BodyImpl> impl_;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool detectCollisions_ = true;
    int constraints_ = 0;
    float ccdMotionThreshold_ = 0.0f;
    float ccdSweptSphereRadius_ = 0.0f;
};

}  // namespace engine
