#include "characters/CollisionProbe.h"

#include <algorithm>
#include <string>

#include "characters/ColliderController.h"
#include "characters/IBody.h"
#include "characters/Ragdoll.h"
#include "core/Extensions.h"
#include "core/Names.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace tumble {
namespace {

constexpr const char* kTag = "CollisionProbe";
constexpr float kContactCheckDistance = 0.2f;
constexpr float kGroundLimit = 60.0f;  // degrees from up; steeper contacts are walls
// A face built at exactly the limit is a wall, but its contacts do not read exactly the limit:
// their normals scatter around the face's by up to a few hundredths of a degree (single
// precision, and the narrow phase's estimate for shapes that barely touch), so one contact in
// thousands came in under it and a body falling down a 60 degree wall stood on it for a step
// and slid for the next second. The slack is a few times that scatter.
constexpr float kAngleSlack = 0.1f;

bool IsGroundTag(const engine::Object& o) {
    return o.CompareTag(names::kTagGround) || o.CompareTag(names::kTagEffectPos) || o.CompareTag(names::kTagTowerGear);
}

IBody* BodyAbove(const engine::Object& o) { return o.GetComponentInParent<IBody>(); }

bool IsPlayerBodyAbove(const engine::Object& o) {
    const IBody* b = BodyAbove(o);
    return b && b->IsPlayerBody();
}


void LockAll(engine::ConfigurableJoint& joint) {
    for (int i = 0; i < 6; ++i) joint.SetMotion(i, engine::ConfigurableJointMotion::Locked);
    joint.SetBreakForce(CollisionProbe::kGrabBreak);
    joint.SetBreakTorque(CollisionProbe::kGrabBreak);
    joint.SetEnablePreprocessing(false);
}

}  // namespace

void CollisionProbe::OnEnable() {
    thisTransform = &object();
    thisBody = GetComponent<engine::Rigidbody>();
    grabManager = GetComponentInParent<ColliderController>();
    groundManager = grabManager;
    FindOwners();
}

void CollisionProbe::FindOwners() {
    IBody* b = GetComponentInParent<IBody>();
    human = (b && b->IsPlayerBody()) ? b : nullptr;
    aiHuman = (b && !b->IsPlayerBody()) ? b : nullptr;
}

IBody* CollisionProbe::OwnerBody() const {
    // The body component may arrive after the ragdoll built its sensors; look again until found.
    if (human.IsUnset() && aiHuman.IsUnset()) const_cast<CollisionProbe*>(this)->FindOwners();
    if (IBody* h = human.Get()) return h;
    return aiHuman.Get();
}

void CollisionProbe::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.contacts.empty()) return;
    entryTangentVelocityImpulse = Extensions::GetNormalTangentVelocitiesAndImpulse(collision);
    HandleCollision(collision, true, kContactCheckDistance);
}

void CollisionProbe::OnCollisionStay(const engine::Collision& collision) {
    if (collision.contacts.empty()) return;
    normalTangentVelocityImpulse = Extensions::GetNormalTangentVelocitiesAndImpulse(collision);
    HandleCollision(collision, false, kContactCheckDistance);
    if (onStayTap2) onStayTap2(*this, collision);
}

void CollisionProbe::OnMyCollisionEnter(const engine::Collision& collision, float checkDistance) {
    if (collision.contacts.empty()) return;
    entryTangentVelocityImpulse = Extensions::GetNormalTangentVelocitiesAndImpulse(collision);
    HandleCollision(collision, true, checkDistance);
}

void CollisionProbe::HandleCollision(const engine::Collision& collision, bool enter, float checkDistance) {
    if (collision.contacts.empty() || !collision.gameObject || !collision.collider || object().IsDestroying()) return;
    // A character never senses its own segments.
    if (&collision.gameObject->transform().root() == &transform().root()) return;
    if (grab && (!grabFilter || grabFilter.Get() == collision.collider))
        GrabCheck(*collision.gameObject, collision.rigidbody, *collision.collider, collision, checkDistance);
    if (groundCheck) GroundCheck(collision);
    if (enter && onCollideTap)
        onCollideTap(object(), collision.contacts.front().point, &collision.collider->EffectiveMaterial(),
                     entryTangentVelocityImpulse);
}

float CollisionProbe::GetSurfaceAngle(const engine::Vector3& normal, const engine::Vector3& direction) {
    return engine::Math3::Angle(normal, direction);
}

void CollisionProbe::GroundCheck(const engine::Collision& collision) {
    engine::Object& hit = collision.collider->object();
    if (!IsGroundTag(hit)) return;
    const engine::Vector3 up = engine::Math3::Up();
    // A zero impulse has no direction and says nothing about the slope.
    const engine::Vector3 impulse = engine::Math3::Normalized(Extensions::GetImpulse(collision));
    if (engine::Math3::SqrMagnitude(impulse) > 0.0f) _groundAngle = std::min(_groundAngle, engine::Math3::Angle(impulse, up));

    float flattest = 90.0f;
    bool found = false;
    for (const engine::ContactPoint& c : collision.contacts) {
        const float angle = GetSurfaceAngle(c.normal, up);
        if (angle >= kGroundLimit - kAngleSlack) continue;
        found = true;
        if (groundManager) groundManager->ReportSurfaceAngle(angle);
        flattest = std::min(flattest, angle);
    }
    if (!found) return;
    _groundAngle = std::min(_groundAngle, flattest);
    if (!onGround && onGroundTap2) onGroundTap2(*this, collision);
    onGround = true;
    groundObject = &hit;
    if (ColliderController* manager = groundManager.Get()) manager->ObjectEnter(hit);
}

bool CollisionProbe::ClimbBlocks(const engine::Vector3& point) const {
    const IBody* owner = OwnerBody();
    const CollisionProbe* other = otherSide.Get();
    if (!owner || !other || owner->state != GameConstants::RoleState::Climb) return false;
    if (!(other->grabObject == grabObject.Get())) return false;
    // While climbing a hand may only reach a little above the other one on the same hold, so the
    // body goes up hand over hand instead of hanging from one arm.
    return point.y - other->transform().position().y > handToHandClimb;
}

void CollisionProbe::MakeGrabJoint(engine::Rigidbody* connected, bool autoAnchor, const engine::Vector3& anchor,
                                   const engine::Vector3& connectedAnchor) {
    auto* joint = object().AddComponent<engine::ConfigurableJoint>();
    joint->SetAutoConfigureConnectedAnchor(autoAnchor);
    joint->SetAnchor(anchor);
    if (!autoAnchor) joint->SetConnectedAnchor(connectedAnchor);
    joint->SetConnectedBody(connected);
    LockAll(*joint);
    grabJoint = joint;
}

void CollisionProbe::GrabCheck(engine::Object& hitObject, engine::Rigidbody* hitBody, engine::Collider& collider,
                               const engine::Collision& collision, float checkDistance) {
    if (grabFilter || blockGrab > 0.0f || grabJoint || blockGrabTrigger) return;
    if (hitObject.CompareTag(names::kTagNoGrab) || hitObject.CompareTag(names::kTagItem)) return;
    const engine::Vector3 point = collision.contacts.front().point;
    const float distance = engine::Math3::Distance(targetPosition, point);
    if (distance > checkDistance) return;

    IBody* owner = OwnerBody();
    engine::Rigidbody* bodyAbove = collider.object().GetComponentInParent<engine::Rigidbody>();
    // Standing, a hand only takes hold of a surface that faces it; in the air anything within reach
    // will do, so a falling body can catch a ledge.
    if (owner && owner->onGround && !IsPlayerBodyAbove(collider.object()) &&
        !collider.object().CompareTag(names::kTagTarget) && checkDistance < 1.0f) {
        const engine::Vector3 n = collision.contacts.front().normal;
        const engine::Vector3 d = transform().position() - targetPosition;
        const float minUnit = bodyAbove ? 0.4f : 0.7f;
        const float minRaw = bodyAbove ? 0.05f : 0.2f;
        if (glm::dot(n, engine::Math3::Normalized(d)) < minUnit || glm::dot(n, d) < minRaw) return;
    }
    if (ClimbBlocks(transform().position())) return;

    engine::Rigidbody* connected = nullptr;
    if (hitBody) {
        IBody* held = BodyAbove(collider.object());
        if (checkDistance > 10.0f) {
            connected = hitBody;
        } else if (held && held->ragdoll) {
            // Holding a body by its arm pins the hand to that body's leg: the body is carried
            // rather than tearing the arm out of its joints.
            const bool left = hitObject.name() == "LeftArm" || hitObject.name() == "LeftHand";
            Ragdoll* r = held->ragdoll.Get();
            connected = (left ? r->partLeftLeg : r->partRightLeg).rigidbody.Get();
            // Before the ready phase a hand that takes hold of another body only holds it; from
            // then on it drags the body along. Without a match there is no ready phase to wait for.
            if (owner && !owner->matchLinks.round().beforeReadyPhase()) {
                engine::Transform* root = owner->transform().parent();
                held->dragPlayer = root ? &root->object() : &owner->object();
                owner->isDraging = true;
                owner->state = GameConstants::RoleState::Dead;
            }
        }
        engine::Log::Info(kTag, "collisionRigidbody name= " + hitObject.name() + "checkDistance= " + std::to_string(distance));
    }
    MakeGrabJoint(connected, true, engine::Vector3(0.0f), engine::Vector3(0.0f));
    grabBody = hitBody;
    // Record what the hand holds before telling the bookkeeping, so the release can name it.
    grabObject = &hitObject;
    registered_ = &hitObject;
    isRegistered_ = true;
    if (ColliderController* manager = grabManager.Get()) manager->ObjectGrabbed(&hitObject);
    if (onGrabTap) onGrabTap(object(), point, &collider.EffectiveMaterial(), entryTangentVelocityImpulse);
}

void CollisionProbe::FixedUpdate() {
    // A held object that was destroyed holds nothing: let go so the body stops counting it.
    if (grabJoint && isRegistered_ && !registered_) ReleaseGrab(0.0f);
    // A joint that vanished without a release (destroyed by someone else) ends the grab too.
    if (!grabJoint && isRegistered_) {
        EndRegistration();
        grabObject.Reset();
    }
    if (!grab && grabJoint) ReleaseGrab(0.0f);
    blockGrab -= engine::Time::fixedDeltaTime();
    if (!grabFilter || !grab || grabJoint || blockGrab > 0.0f) return;

    auto* sphere = GetComponent<engine::SphereCollider>();
    if (!sphere) {
        engine::Log::Warn(kTag, "filtered grab on a sensor without a sphere collider: " + name());
        return;
    }
    const float r = sphere->radius();
    engine::Object& target = grabFilter->object();
    engine::Rigidbody* rb = target.GetComponentInParent<engine::Rigidbody>();
    engine::Rigidbody* previous = grabBody.Get();
    grabObject = previous ? &previous->object() : &target;
    if (ClimbBlocks(grabPosition)) return;

    const engine::Vector3 centre = transform().position();
    const engine::Vector3 surface = centre + engine::Math3::Normalized(grabPosition - centre) * r;
    const engine::Vector3 anchor = transform().InverseTransformPoint(surface);
    const engine::Vector3 connectedAnchor = rb ? rb->transform().InverseTransformPoint(grabPosition) : grabPosition;
    MakeGrabJoint(rb, false, anchor, connectedAnchor);
    grabBody = rb;
    registered_ = grabObject;
    isRegistered_ = true;
    if (ColliderController* manager = grabManager.Get()) manager->ObjectGrabbed(grabObject.Get());
    if (onGrabTap) onGrabTap(object(), grabPosition, nullptr, entryTangentVelocityImpulse);
}

void CollisionProbe::EndRegistration() {
    if (!isRegistered_) return;
    isRegistered_ = false;
    const engine::Handle<engine::Object> released = registered_;
    registered_.Reset();
    if (ColliderController* manager = grabManager.Get()) manager->ObjectReleased(released);
}

void CollisionProbe::ReleaseGrab(float blockTime) {
    if (engine::ConfigurableJoint* joint = grabJoint.Get()) {
        EndRegistration();
        // Destruction waits for the end of the frame; switch the joint off now so it stops
        // holding in the remaining steps of this frame.
        joint->SetEnabled(false);
        engine::Object::Destroy(joint);
        grabJoint.Reset();
        grabBody.Reset();
        grabObject.Reset();
        if (offGrabTap) offGrabTap();
    }
    blockGrab = std::max(blockGrab, blockTime);
}

void CollisionProbe::OnJointBreak(float /*breakForce*/) {
    // Only the grab joint has a finite break force on a segment.
    if (!grabJoint) return;
    EndRegistration();
    grabJoint.Reset();
    grabObject.Reset();
    if (offGrabTap) offGrabTap();
}

void CollisionProbe::OnDisable() {
    if (!grabJoint) {
        EndRegistration();
        return;
    }
    if (object().IsDestroying()) {
        EndRegistration();
        return;
    }
    ReleaseGrab(0.0f);
}

bool CollisionProbe::IsGrabbed(const engine::Object* go) const {
    const engine::Object* held = grabObject.Get();
    if (!held || !go) return false;
    return held == go || held->transform().IsChildOf(go->transform());
}

void CollisionProbe::BlockGrab(engine::Object* trigger) {
    blockGrabTrigger = trigger;
    ReleaseGrab(0.0f);
}

}  // namespace tumble
