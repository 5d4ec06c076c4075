#include "characters/RagdollBody.h"

#include <algorithm>

#include "characters/ColliderController.h"
#include "characters/CollisionProbe.h"
#include "characters/Ragdoll.h"
#include "core/MyReplayRecorder.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextMesh.h"

namespace tumble {

using engine::Vector3;
namespace Math3 = engine::Math3;

void RagdollBody::LimitSpeeds() {
    // A segment may brake as hard as it likes but not gain speed faster than 1000 m/s²: a
    // squeezed ragdoll otherwise shoots its parts off at absurd speeds.
    const float maxChange = 1000.0f * engine::Time::fixedDeltaTime();
    for (size_t i = 0; i < rigidbodies.size() && i < velocities.size(); ++i) {
        engine::Rigidbody* rb = rigidbodies[i].Get();
        if (!rb) continue;
        const Vector3 p = velocities[i];
        Vector3 v = rb->velocity();
        Vector3 d = v - p;
        if (glm::dot(p, d) < 0.0f) {
            const Vector3 n = Math3::Normalized(p);
            d += n * std::clamp(-glm::dot(n, d), 0.0f, Math3::Magnitude(p));
        }
        if (Math3::Magnitude(d) > maxChange) {
            v -= d - Math3::ClampMagnitude(d, maxChange);
            rb->SetVelocity(v);
        }
        velocities[i] = v;
    }
}

void RagdollBody::Reset() {
    if (ColliderController* ground = groundManager.Get()) ground->GroundReset();
    if (ColliderController* grab = grabManager.Get()) grab->GrabReset();
    groundAngles.fill(0.0f);
    groundAnglesSum = 0.0f;
    // A new drop or knock-down brings its own stand-up.
    standUpMissed = false;
}

void RagdollBody::ReleaseGrab(float blockTime) {
    if (Ragdoll* rag = ragdoll.Get()) {
        if (CollisionProbe* s = rag->partLeftHand.sensor.Get()) s->ReleaseGrab(blockTime);
        if (CollisionProbe* s = rag->partRightHand.sensor.Get()) s->ReleaseGrab(blockTime);
    }
}

void RagdollBody::ReleaseGrab(const engine::Object* item, float blockTime) {
    if (Ragdoll* rag = ragdoll.Get()) {
        for (BodyEntity* hand : {&rag->partLeftHand, &rag->partRightHand})
            if (CollisionProbe* s = hand->sensor.Get(); s && s->IsGrabbed(item)) s->ReleaseGrab(blockTime);
    }
}

Vector3 RagdollBody::momentum() const {
    Vector3 sum(0.0f);
    for (const auto& h : rigidbodies)
        if (const engine::Rigidbody* rb = h.Get()) sum += rb->mass() * rb->velocity();
    return sum;
}

Vector3 RagdollBody::velocity() const { return mass > 0.0f ? momentum() / mass : Vector3(0.0f); }

Vector3 RagdollBody::KillHorizontalVelocity() {
    const Vector3 v = velocity();
    const Vector3 h(v.x, 0.0f, v.z);
    for (const auto& handle : rigidbodies)
        if (engine::Rigidbody* rb = handle.Get()) rb->SetVelocity(rb->velocity() - h);
    return Vector3(0.0f, v.y, 0.0f);
}

void RagdollBody::SetPosition(const Vector3& pos) {
    if (MyReplayRecorder::isPlaying) return;
    Scroll(pos - transform().position());
}

void RagdollBody::Scroll(const Vector3& delta) {
    if (MyReplayRecorder::isPlaying) return;
    transform().SetPosition(transform().position() + delta);
}

void RagdollBody::AddRandomTorque(float multiplier) {
    engine::Random& random = engine::Random::Global();
    Vector3 dir(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
    dir = Math3::Normalized(dir);
    if (dir == Vector3(0.0f)) dir = Math3::Up();
    for (const auto& h : rigidbodies)
        if (engine::Rigidbody* rb = h.Get()) rb->AddTorque(dir * 100.0f * multiplier, engine::ForceMode::VelocityChange);
}

void RagdollBody::SetDrag(float drag, bool external) {
    if (!external && overridenDrag) return;
    overridenDrag = external;
    for (const auto& h : rigidbodies)
        if (engine::Rigidbody* rb = h.Get()) rb->SetDrag(drag);
}

void RagdollBody::Petrified() {
    for (const auto& h : rigidbodies)
        if (engine::Rigidbody* rb = h.Get()) rb->SetConstraints(engine::kFreezeAll);
    if (auto* own = GetComponent<engine::Rigidbody>()) own->SetConstraints(engine::kFreezeAll);
}

void RagdollBody::UnPetrified() {
    for (const auto& h : rigidbodies)
        if (engine::Rigidbody* rb = h.Get()) rb->SetConstraints(engine::kRigidbodyConstraintsNone);
    if (auto* own = GetComponent<engine::Rigidbody>()) own->SetConstraints(engine::kRigidbodyConstraintsNone);
}

void RagdollBody::MakeUnconscious() {
    state = RoleState::Unconscious;
    unconsciousTime = maxUnconsciousTime;
}

void RagdollBody::disappearSelf(bool isDisappear) {
    // Hidden inactive parts stay switched as asked, so a label shown later is right at once.
    for (auto* mesh : object().GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) mesh->SetEnabled(!isDisappear);
    for (auto* label : object().GetComponentsInChildren<engine::TextMesh>(true)) label->SetEnabled(!isDisappear);
    if (Ragdoll* rag = ragdoll.Get()) rag->ChangeFlagState(isDisappear);
    if (engine::Object* ball = canCatch.Get()) ball->SetActive(!isDisappear);
    if (engine::Object* quad = Quad.Get()) quad->SetActive(!isDisappear);
    disableInput = isDisappear;
}

void RagdollBody::ChangeInputState() {
    isChangeInputState = false;
    disableInput = false;
}

void RagdollBody::SetLimbColliders(bool on, bool withTrunkAndLegs) {
    Ragdoll* rag = ragdoll.Get();
    if (!rag) return;
    std::vector<BodyEntity*> parts = {&rag->partLeftHand,  &rag->partRightHand,    &rag->partLeftArm,
                                      &rag->partRightArm,  &rag->partLeftForearm,  &rag->partRightForearm,
                                      &rag->partLeftFoot,  &rag->partRightFoot};
    if (withTrunkAndLegs)
        parts.insert(parts.end(), {&rag->partHips, &rag->partLeftThigh, &rag->partRightThigh, &rag->partLeftLeg,
                                   &rag->partRightLeg});
    for (BodyEntity* part : parts)
        if (engine::Collider* c = part->collider.Get()) c->SetEnabled(on);
}

}  // namespace tumble
