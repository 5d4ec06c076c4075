/*
 * Implements the joint components' lifecycle and setters, while the simulation itself is reached
 * through RegisterJoint, UnregisterJoint and JointChanged. Enabling a joint registers it;
 * disabling or destroying it unregisters it. Most setters filter their input, store it and then
 * call Changed(), so the physics world learns of the new value after it is in place. Rejected
 * input leaves the old setting and requests nothing.
 */
#include "engine/physics/Joint.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/CharacterJoint.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/SpringJoint.h"

namespace engine {

using namespace physics_detail;

Joint::Joint(Kind kind) : kind_(kind), impl_(std::make_unique<JointImpl>()) { impl_->owner = this; }

// Runs while impl_ still exists, since members are destroyed only after this body; the registered
// flag skips joints that are already out of the world.
Joint::~Joint() {
    if (impl_->registered) UnregisterJoint(*this);
}

void Joint::OnEnable() { RegisterJoint(*this); }
void Joint::OnDisable() { UnregisterJoint(*this); }
void Joint::OnDestroy() { UnregisterJoint(*this); }

void Joint::Changed() { JointChanged(*this); }

Rigidbody* Joint::connectedBody() const { return connected_.Get(); }
void Joint::SetConnectedBody(Rigidbody* body) {
    connected_ = body;
    Changed();
}
void Joint::SetAnchor(const Vector3& a) {
    if (!Finite(a)) return;
    anchor_ = a;
    Changed();
}
void Joint::SetConnectedAnchor(const Vector3& a) {
    if (!Finite(a)) return;
    connectedAnchor_ = a;
    Changed();
}
// Unlike SetConnectedAnchor, this does not call Changed(): the value is a result of building the
// joint, and reporting it would ask for another rebuild.
void Joint::StoreConfiguredAnchor(const Vector3& a) { connectedAnchor_ = a; }
void Joint::SetAutoConfigureConnectedAnchor(bool on) {
    autoConfigure_ = on;
    Changed();
}
void Joint::SetAxis(const Vector3& a) {
    if (!Finite(a)) return;
    axis_ = a;
    Changed();
}
// Infinity is accepted, being the default that no finite load exceeds. NaN is refused because
// every ordering comparison with it is false.
void Joint::SetBreakForce(float newtons) {
    if (!std::isnan(newtons)) breakForce_ = newtons;
}
void Joint::SetBreakTorque(float newtonMetres) {
    if (!std::isnan(newtonMetres)) breakTorque_ = newtonMetres;
}
void Joint::SetEnableCollision(bool on) {
    enableCollision_ = on;
    Changed();
}
Vector3 Joint::currentForce() const { return impl_->lastForce; }
Vector3 Joint::currentTorque() const { return impl_->lastTorque; }

namespace {
// Negative, NaN and infinite values all become 0, so -3 gives 0 and infinity gives 0 rather than
// "unlimited".
float NonNegative(float v) { return std::isfinite(v) ? std::max(0.0f, v) : 0.0f; }
// Tests only the limit field; bounciness and contactDistance are stored as given.
bool Valid(const SoftJointLimit& l) { return std::isfinite(l.limit); }
}  // namespace

// The spring setters replace bad input with 0 instead of keeping the old value, and they do not
// call Changed().
void SpringJoint::SetSpring(float s) { spring_ = NonNegative(s); }
void SpringJoint::SetDamper(float d) { damper_ = NonNegative(d); }
void SpringJoint::SetMinDistance(float d) { minDistance_ = NonNegative(d); }
void SpringJoint::SetMaxDistance(float d) { maxDistance_ = NonNegative(d); }

void ConfigurableJoint::SetSecondaryAxis(const Vector3& a) {
    if (!Finite(a)) return;
    secondaryAxis_ = a;
    Changed();
}
void ConfigurableJoint::SetMotion(int index, ConfigurableJointMotion m) {
    // Slots 0 to 2 are linear and 3 to 5 angular, so SetAngularYMotion writes slot 4; other
    // indices are ignored.
    if (index < 0 || index > 5) return;
    motion_[index] = m;
    Changed();
}
void ConfigurableJoint::SetLinearLimit(const SoftJointLimit& l) {
    if (!Valid(l)) return;
    linearLimit_ = l;
    Changed();
}
void ConfigurableJoint::SetLowAngularXLimit(const SoftJointLimit& l) {
    if (!Valid(l)) return;
    lowAngularX_ = l;
    Changed();
}
void ConfigurableJoint::SetHighAngularXLimit(const SoftJointLimit& l) {
    if (!Valid(l)) return;
    highAngularX_ = l;
    Changed();
}
void ConfigurableJoint::SetAngularYLimit(const SoftJointLimit& l) {
    if (!Valid(l)) return;
    angularY_ = l;
    Changed();
}
void ConfigurableJoint::SetAngularZLimit(const SoftJointLimit& l) {
    if (!Valid(l)) return;
    angularZ_ = l;
    Changed();
}

CharacterJoint::CharacterJoint() : Joint(Kind::Character) {}
void CharacterJoint::SetSwingAxis(const Vector3& a) {
    if (!Finite(a)) return;
    swingAxis_ = a;
    Changed();
}
// Not compared with the high limit, so the two can be set in either order.
void CharacterJoint::SetLowTwistLimit(const SoftJointLimit& l) {
    if (!Valid(l)) return;
    lowTwist_ = l;
    Changed();
}
void CharacterJoint::SetHighTwistLimit(const SoftJointLimit& l) {
    if (!Valid(l)) return;
    highTwist_ = l;
    Changed();
}
void CharacterJoint::SetSwing1Limit(const SoftJointLimit& l) {
    if (!Valid(l)) return;
    swing1_ = l;
    Changed();
}
void CharacterJoint::SetSwing2Limit(const SoftJointLimit& l) {
    if (!Valid(l)) return;
    swing2_ = l;
    Changed();
}

}  // namespace engine
