/*
 * Watches for a floor under an object and lets the object drop once a downward ray finds none.
 * Update casts only when the object or its remembered floor has changed, and a miss adds a
 * Rigidbody, whose presence then ends the checks.
 */
#include "arena/CheckDown.h"

#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace tumble {

void CheckDown::Update() {
    if (GetComponent<engine::Rigidbody>()) return;  // already falling after its floor
    const engine::Vector3 from = transform().position();
    if (const engine::Collider* floor = floor_.Get()) {
        const engine::Transform& t = floor->transform();
        // Compared exactly, so the least move, turn or rescaling forces a new probe, as does a
        // floor that is disabled or becomes a trigger.
        if (from == from_ && floor->isActiveAndEnabled() && !floor->isTrigger() && t.position() == floorPosition_ &&
            t.rotation() == floorRotation_ && t.lossyScale() == floorScale_)
            return;  // the same floor, just where it was
    }
    // Forgotten before the cast, so a miss leaves no stale floor behind.
    floor_.Reset();
    if (engine::Physics::Raycast(from, engine::Vector3(0.0f, -1.0f, 0.0f), hit, kReach, ~0,
                                 engine::QueryTriggerInteraction::Ignore)) {
        // a trigger is no floor
        if (hit.collider) {
            const engine::Transform& t = hit.collider->transform();
            floor_ = hit.collider;
            from_ = from;
            floorPosition_ = t.position();
            floorRotation_ = t.rotation();
            floorScale_ = t.lossyScale();
        }
        return;
    }
    auto* body = object().AddComponent<engine::Rigidbody>();
    body->SetVelocity(engine::Vector3(0.0f));
    if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(false);
    if (transform().parent())
        if (auto* animator = GetComponentInParent<engine::Animator>()) animator->SetEnabled(false);
}

}  // namespace tumble
