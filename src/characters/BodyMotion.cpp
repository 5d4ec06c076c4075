/*
 * Builds the torso, leg and hand drives of a body, steps them, and supplies the torque rules that
 * pose single segments. Initialize must find a body with a ragdoll before any drive exists; until
 * then OnPhysicsStep does nothing. The torque helpers are static and keep no state: they read a
 * rigid body's present motion and push it through Extensions::SafeAddTorque.
 */
#include "characters/BodyMotion.h"

#include <algorithm>
#include <cmath>

#include "characters/BodyEntity.h"
#include "characters/HandAction.h"
#include "characters/LegAction.h"
#include "characters/Ragdoll.h"
#include "characters/RagdollBody.h"
#include "characters/TorsoAction.h"
#include "core/Extensions.h"
#include "engine/physics/Rigidbody.h"

namespace tumble {

using engine::Quaternion;
using engine::Vector3;
namespace Math3 = engine::Math3;

// Defined here because the header only forward-declares the drives, and unique_ptr needs their
// full types to destroy them.
BodyMotion::BodyMotion() = default;
BodyMotion::~BodyMotion() = default;

void BodyMotion::Initialize() {
    if (human) return;
    RagdollBody* body = GetComponent<RagdollBody>();
    // Leaves human empty when the ragdoll is not there yet, so a later call can try again.
    if (!body || !body->ragdoll) return;
    human = body;
    ragdoll = body->ragdoll;
    CreateDrives(*body, *ragdoll.Get());
}

void BodyMotion::CreateDrives(RagdollBody& body, Ragdoll& rag) {
    torso = std::make_unique<TorsoAction>(body, rag, *this);
    legs = std::make_unique<LegAction>(body, rag, *this);
    hands = std::make_unique<HandAction>(body, rag, *this);
}

void BodyMotion::OnPhysicsStep() {
    // Testing torso stands for all three drives, as CreateDrives makes them together; an override
    // has to do the same.
    if (!isGo || !human || !ragdoll || !torso) return;
    hands->OnPhysicsStep();
    torso->OnPhysicsStep();
    legs->OnPhysicsStep(torso->feedbackForce);
}

void BodyMotion::AlignToVector(engine::Rigidbody& body, const Vector3& alignmentVector, const Vector3& targetVector,
                               float spring, float maxTorque) {
    // Aiming where the spin will have carried the segment damps the swing without a separate
    // damping term.
    const Vector3 w = body.angularVelocity();
    // Converts radians to degrees over 0.1 s: a spin of 2 rad/s looks 11.5 degrees ahead.
    const Quaternion ahead = Math3::AngleAxis(Math3::Magnitude(w) * 57.29578f * 0.1f, w);
    const Vector3 a = ahead * Math3::Normalized(alignmentVector);
    const Vector3 c = glm::cross(Math3::Normalized(a), Math3::Normalized(targetVector));
    // The clamp keeps rounding from pushing the length above 1, where asin gives NaN. asin yields
    // at most 90 degrees, so directions 150 degrees apart count as 30.
    const float angle = std::asin(std::clamp(Math3::Magnitude(c), 0.0f, 1.0f));
    const Vector3 torque = Math3::ClampMagnitude(Math3::Normalized(c) * angle * spring, maxTorque);
    Extensions::SafeAddTorque(body, torque);
}

void BodyMotion::AlignToVector(engine::Rigidbody& body, const Vector3& alignmentVector, const Vector3& targetVector,
                               float spring) {
    // With the cap equal to the spring, the torque stops growing once the angle passes 1 radian,
    // about 57 degrees.
    AlignToVector(body, alignmentVector, targetVector, spring, spring);
}

void BodyMotion::AlignToVector(const BodyEntity& part, const Vector3& alignmentVector, const Vector3& targetVector,
                               float spring) {
    if (engine::Rigidbody* rb = part.rigidbody.Get()) AlignToVector(*rb, alignmentVector, targetVector, spring, spring);
}

Vector3 BodyMotion::LookTorque(const Quaternion& current, const Quaternion& target, const Vector3& angularVelocity,
                               float accelerationSpring, float damping) {
    Quaternion d = glm::normalize(target * glm::inverse(current));
    // Angle in [0, 360) about a unit axis, as a rotation reads back; then the short way round.
    const float w = std::clamp(d.w, -1.0f, 1.0f);
    float angle = 2.0f * std::acos(w) * engine::Mathf::Rad2Deg;
    const float s = std::sqrt(std::max(0.0f, 1.0f - w * w));
    // Almost no turn leaves no usable axis, and dividing by s would blow up; any unit axis serves,
    // since the wrapped angle is near zero.
    const Vector3 axis = s < 1e-6f ? Vector3(1.0f, 0.0f, 0.0f) : Vector3(d.x, d.y, d.z) / s;
    // A turn of 350 degrees becomes -10, so the segment never goes the long way round.
    if (angle > 180.0f) angle -= 360.0f;
    if (angle < -180.0f) angle += 360.0f;
    // The spring acts per degree, but the damping per radian per second, so the two factors are
    // not on the same scale.
    return axis * angle * accelerationSpring - angularVelocity * damping;
}

void BodyMotion::AlignLook(const BodyEntity& segment, const Quaternion& targetRotation, float accelerationSpring,
                           float damping) {
    engine::Rigidbody* rb = segment.rigidbody.Get();
    if (!rb) return;
    const Vector3 torque = LookTorque(rb->rotation(), targetRotation, rb->angularVelocity(), accelerationSpring, damping);
    Extensions::SafeAddTorque(*rb, torque, engine::ForceMode::Acceleration);
}

}  // namespace tumble
