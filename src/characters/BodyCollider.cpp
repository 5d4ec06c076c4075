#include "characters/BodyCollider.h"

#include <algorithm>

#include "characters/AbstractBodyController.h"
#include "characters/ColliderController.h"
#include "characters/CollisionProbe.h"
#include "characters/IBody.h"
#include "characters/Ragdoll.h"
#include "core/Extensions.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace tumble {
namespace {

constexpr float kProbeOffset = 0.07f;  // m beyond the contact, forward and up (top) or back and down (face)
constexpr float kProbeLength = 0.1f;
constexpr float kWalkableTop = 0.7f;   // normal y above this: a top the body can stand on
constexpr float kSteepFace = 0.4f;     // normal y below this: the face of a step
constexpr float kStepLift = 1.5f;

}  // namespace

void BodyCollider::OnEnable() {
    human = GetComponent<IBody>();
    ragdoll = GetComponentInChildren<Ragdoll>(true);
    if (auto* sphere = GetComponent<engine::SphereCollider>()) ballRadius = sphere->radius();
}

AbstractBodyController* BodyCollider::Controls() {
    // The input controller sits on the character root, above the ball; it may be added after us.
    if (!controls) controls = GetComponentInParent<AbstractBodyController>();
    return controls.Get();
}

void BodyCollider::FixedUpdate() {
    collisions.clear();
    contacts.clear();
}

void BodyCollider::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.contacts.empty()) return;
    HandleCollision(collision);
    Record(collision);
}

void BodyCollider::OnCollisionStay(const engine::Collision& collision) {
    if (collision.contacts.empty()) return;
    HandleCollision(collision);
    Record(collision);
}

void BodyCollider::Record(const engine::Collision& collision) {
    engine::Collision copy;
    copy.contacts = collision.contacts;
    copy.impulse = collision.impulse;
    copy.relativeVelocity = collision.relativeVelocity;
    // Pointers in a report are only valid during the call; the kept copy holds none.
    for (auto& c : copy.contacts) c.thisCollider = c.otherCollider = nullptr;
    collisions.push_back(std::move(copy));
    for (const auto& c : collision.contacts) contacts.push_back(c.point);
}

void BodyCollider::HandleCollision(const engine::Collision& collision) {
    if (collision.contacts.empty()) return;
    IBody* body = human.Get();
    const engine::Vector3 impulse = Extensions::GetImpulse(collision);
    if (impulse.y > 0.0f && body && body->onGround) timeSinceLastNonzeroImpulse = engine::Time::time();

    AbstractBodyController* input = Controls();
    if (!input) return;
    const engine::Vector3 dir = input->walkDirection;
    if (glm::dot(impulse, dir) >= 0.0f) return;

    const engine::Vector3 up = engine::Math3::Up();
    const engine::Vector3 down = -up;
    const engine::Vector3 along = engine::Math3::Normalized(dir);
    float stepUp = 0.0f;
    for (const engine::ContactPoint& c : collision.contacts) {
        const engine::Vector3 top = c.point + dir * kProbeOffset + up * kProbeOffset;
        const engine::Vector3 low = c.point - dir * kProbeOffset - up * kProbeOffset;
        engine::RaycastHit topHit;
        engine::RaycastHit faceHit;
        if (engine::Physics::Raycast(top, down, topHit, kProbeLength, collisionLayers) && topHit.normal.y > kWalkableTop &&
            engine::Physics::Raycast(low, along, faceHit, kProbeLength, collisionLayers) && faceHit.normal.y < kSteepFace) {
            stepUp = kStepLift;
            break;
        }
    }

    // Both hands on a ledge ahead: pull up in proportion to how far ahead the hands are.
    if (Ragdoll* r = !handsPullUp_ ? nullptr : body ? body->ragdoll.Get() : ragdoll.Get()) {
        CollisionProbe* left = r->partLeftHand.sensor.Get();
        CollisionProbe* right = r->partRightHand.sensor.Get();
        if (left && right && left->grabJoint && right->grabJoint) {
            const engine::Vector3 root = transform().position();
            const float reach = (glm::dot(left->transform().position() - root, dir) +
                                 glm::dot(right->transform().position() - root, dir)) *
                                0.5f;
            stepUp = std::max(stepUp, reach);
        }
    }
    if (stepUp <= 0.0f) return;

    const engine::Vector3 h(impulse.x, 0.0f, impulse.z);
    const engine::Vector3 force = up * (engine::Math3::Magnitude(h) * stepUp) - h * 0.5f;
    if (auto* rb = GetComponent<engine::Rigidbody>()) Extensions::SafeAddForce(*rb, force, engine::ForceMode::Impulse);
    if (auto* ground = GetComponent<ColliderController>())
        ground->DistributeForce(-force / engine::Time::fixedDeltaTime(), transform().position());
}

}  // namespace tumble
