/*
 * Holds the settings of a simulated body and turns calls on it into changes to the shared
 * BodyImpl, which the physics world reads through its owner pointer. Setters check their input,
 * clamp it, store it and, where the simulation body depends on it, pass the change on. Velocity
 * writes and teleports act at once, while forces and kinematic targets accumulate in BodyImpl
 * until the next step. When there is no simulation body, pose calls fall back to the transform and
 * velocities read as zero.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

using namespace physics_detail;

namespace {

constexpr const char* kTag = "Physics";

std::string Text(const Vector3& v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%g, %g, %g)", static_cast<double>(v.x), static_cast<double>(v.y), static_cast<double>(v.z));
    return buf;
}

// Returns true when the caller must give up, so a bad vector is logged once and never reaches the
// body or the queues.
bool Refuse(const Rigidbody& rb, const char* what, const Vector3& v) {
    if (Finite(v)) return false;
    Log::Warn(kTag, std::string("invalid ") + what + " " + Text(v) + " for " + rb.name());
    return true;
}

bool RefuseRotation(const Rigidbody& rb, const Quaternion& q) {
    // Near-zero quaternions (length up to 1e-6) are refused too, because callers normalize the
    // value and would divide by almost nothing.
    if (Finite(q) && glm::dot(q, q) > 1e-12f) return false;
    Log::Warn(kTag, "invalid rotation for " + rb.name());
    return true;
}

}  // namespace

Rigidbody::Rigidbody() : impl_(std::make_unique<BodyImpl>()) { impl_->owner = this; }

Rigidbody::~Rigidbody() {
    // Must run while impl_ is still alive; the flag skips bodies that are no longer registered.
    if (impl_->registered) UnregisterBody(*this);
}

void Rigidbody::OnEnable() { RegisterBody(*this); }
void Rigidbody::OnDisable() { UnregisterBody(*this); }
void Rigidbody::OnDestroy() { UnregisterBody(*this); }

void Rigidbody::SetMass(float kg) {
    if (!std::isfinite(kg)) {
        Log::Warn(kTag, "invalid mass for " + name());
        return;
    }
    // Zero and negative masses become 1e-7. The field is stored first because UpdateBodySettings
    // receives only the impl.
    mass_ = std::max(kg, 1e-7f);
    UpdateBodySettings(*impl_);
}

void Rigidbody::SetDrag(float drag) {
    if (std::isfinite(drag)) drag_ = std::max(0.0f, drag);
}

void Rigidbody::SetAngularDrag(float drag) {
    if (std::isfinite(drag)) angularDrag_ = std::max(0.0f, drag);
}

void Rigidbody::SetMaxAngularVelocity(float radPerSecond) {
    // Only NaN is refused, so positive infinity can be stored, which leaves the angular speed
    // without a limit.
    if (!std::isnan(radPerSecond)) maxAngularVelocity_ = std::max(0.0f, radPerSecond);
}

void Rigidbody::SetUseGravity(bool use) { useGravity_ = use; }

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    UpdateBodySettings(*impl_);
}

void Rigidbody::SetConstraints(int constraints) {
    constraints_ = constraints & kFreezeAll;
    UpdateBodySettings(*impl_);
}

void Rigidbody::SetContinuousCollision(float motionThreshold, float sweptSphereRadius) {
    // Both values are checked before either is stored, so one bad argument leaves the old pair
    // intact.
    if (!std::isfinite(motionThreshold) || !std::isfinite(sweptSphereRadius)) {
        Log::Warn(kTag, "invalid continuous collision for " + name());
        return;
    }
    ccdMotionThreshold_ = std::max(0.0f, motionThreshold);
    ccdSweptSphereRadius_ = std::max(0.0f, sweptSphereRadius);
    UpdateBodySettings(*impl_);
}

void Rigidbody::SetDetectCollisions(bool detect) {
    if (detect == detectCollisions_) return;
    detectCollisions_ = detect;
    CollisionFilterChanged();
}

Vector3 Rigidbody::velocity() const {
    return impl_->body ? ToGlm(impl_->body->getLinearVelocity()) : Vector3(0.0f);
}

void Rigidbody::SetVelocity(const Vector3& v) {
    // Without a simulation body the value is dropped, not remembered for later.
    if (Refuse(*this, "velocity", v) || !impl_->body) return;
    impl_->body->setLinearVelocity(ToBt(v));
}

Vector3 Rigidbody::angularVelocity() const {
    return impl_->body ? ToGlm(impl_->body->getAngularVelocity()) : Vector3(0.0f);
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (Refuse(*this, "angular velocity", w) || !impl_->body) return;
    impl_->body->setAngularVelocity(ToBt(w));
}

// lastPos is the object's origin, which can differ from the centre of mass that Bullet reports as
// the body's position.
Vector3 Rigidbody::position() const { return impl_->body ? impl_->lastPos : transform().position(); }
Quaternion Rigidbody::rotation() const { return impl_->body ? impl_->lastRot : transform().rotation(); }

void Rigidbody::SetPosition(const Vector3& p) {
    if (Refuse(*this, "position", p)) return;
    if (impl_->body)
        TeleportBody(*impl_, p, impl_->lastRot);
    else
        transform().SetPosition(p);
}

void Rigidbody::SetRotation(const Quaternion& q) {
    if (RefuseRotation(*this, q)) return;
    if (impl_->body)
        TeleportBody(*impl_, impl_->lastPos, glm::normalize(q));
    else
        transform().SetRotation(glm::normalize(q));
}

void Rigidbody::MovePosition(const Vector3& p) {
    if (Refuse(*this, "position", p)) return;
    if (!isKinematic_ || !impl_->body) {
        SetPosition(p);
        return;
    }
    // Keeps a rotation already queued by MoveRotation, otherwise holds the current one. This lets
    // MovePosition and MoveRotation combine in either order before a step, and stops a stale
    // targetRot from being reused.
    impl_->targetRot = impl_->hasKinematicTarget ? impl_->targetRot : impl_->lastRot;
    impl_->targetPos = p;
    impl_->hasKinematicTarget = true;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    if (RefuseRotation(*this, q)) return;
    if (!isKinematic_ || !impl_->body) {
        SetRotation(q);
        return;
    }
    impl_->targetPos = impl_->hasKinematicTarget ? impl_->targetPos : impl_->lastPos;
    impl_->targetRot = glm::normalize(q);
    impl_->hasKinematicTarget = true;
}

// Dividing by the scale gives local units: an offset of 2 on an object scaled by 2 reads as 1.
Vector3 Rigidbody::centerOfMass() const { return impl_->comOffset / impl_->objectScale; }

Vector3 Rigidbody::worldCenterOfMass() const {
    if (!impl_->body) return transform().position();
    return ToGlm(impl_->body->getCenterOfMassPosition());
}

Vector3 Rigidbody::inertiaTensor() const { return impl_->unitInertia * mass_; }

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    if (!impl_->body || !Finite(worldPoint)) return Vector3(0.0f);
    // Bullet takes the offset from the centre of mass along world axes, so the point is only
    // shifted, not rotated.
    return ToGlm(impl_->body->getVelocityInLocalPoint(ToBt(worldPoint) - impl_->body->getCenterOfMassPosition()));
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (Refuse(*this, "force", force)) return;
    BodyImpl& b = *impl_;
    const float dt = Time::fixedDeltaTime();
    // Mass-dependent and mass-independent pushes go to separate sums. The continuous modes are
    // multiplied by the fixed step here, so the queue holds whole-step amounts: 100 N at a step of
    // 0.02 s adds 2 N·s.
    switch (mode) {
        case ForceMode::Force: b.linImpulse += force * dt; break;
        case ForceMode::Impulse: b.linImpulse += force; break;
        case ForceMode::Acceleration: b.linDeltaV += force * dt; break;
        case ForceMode::VelocityChange: b.linDeltaV += force; break;
    }
    b.hasQueued = true;
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    if (Refuse(*this, "force", force)) return;
    AddForce(rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (Refuse(*this, "torque", torque)) return;
    BodyImpl& b = *impl_;
    const float dt = Time::fixedDeltaTime();
    switch (mode) {
        case ForceMode::Force: b.angImpulse += torque * dt; break;
        case ForceMode::Impulse: b.angImpulse += torque; break;
        case ForceMode::Acceleration: b.angDeltaV += torque * dt; break;
        case ForceMode::VelocityChange: b.angDeltaV += torque; break;
    }
    b.hasQueued = true;
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    if (Refuse(*this, "torque", torque)) return;
    AddTorque(rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    // Checking both first prevents a force from being queued without its torque.
    if (Refuse(*this, "force", force) || Refuse(*this, "position", position)) return;
    AddForce(force, mode);
    // Lever arm cross force: an arm of (1, 0, 0) and a force of (0, 0, 10) give a torque of (0,
    // -10, 0).
    AddTorque(glm::cross(position - worldCenterOfMass(), force), mode);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier, ForceMode mode) {
    if (!std::isfinite(force) || !std::isfinite(radius) || !std::isfinite(upwardsModifier) || !Finite(position)) {
        Log::Warn(kTag, "invalid explosion for " + name());
        return;
    }
    // The nearest point of the body's colliders to the explosion takes the push.
    Vector3 point = worldCenterOfMass();
    // Squared distances suffice for comparing. Starting from the centre of mass leaves a usable
    // point when there are no solid colliders.
    float best = glm::dot(point - position, point - position);
    for (ColliderImpl* c : impl_->solids) {
        const Vector3 p = ClosestPointOn(*c, position);
        const float d2 = glm::dot(p - position, p - position);
        if (d2 < best) {
            best = d2;
            point = p;
        }
    }
    const float distance = std::sqrt(best);
    if (radius > 0.0f && distance > radius) return;
    // With radius 10 and distance 2.5 the falloff is 0.75. A radius of zero or less disables both
    // cutoff and falloff.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    Vector3 centre = position;
    // Lowered only after the distance is taken, so it tilts the push without weakening it: a point
    // at (3, 0, 0) from the explosion with modifier 4 gives direction (0.6, 0.8, 0).
    centre.y -= upwardsModifier;
    Vector3 dir = Math3::Normalized(point - centre);
    // The chosen point can coincide with the lowered centre, for example when the explosion is
    // inside a collider; the direction then comes from the centre of mass. If that coincides as
    // well, no push is applied.
    if (glm::dot(dir, dir) == 0.0f) dir = Math3::Normalized(worldCenterOfMass() - centre);
    if (glm::dot(dir, dir) == 0.0f) return;
    AddForceAtPosition(dir * (force * falloff), point, mode);
}

}  // namespace engine
