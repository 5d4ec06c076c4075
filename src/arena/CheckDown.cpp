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
    if (engine::Physics::Raycast(transform().position(), engine::Vector3(0.0f, -1.0f, 0.0f), hit, kReach, ~0,
                                 engine::QueryTriggerInteraction::Ignore))
        return;  // a trigger is no floor
    auto* body = object().AddComponent<engine::Rigidbody>();
    body->SetVelocity(engine::Vector3(0.0f));
    if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(false);
    if (transform().parent())
        if (auto* animator = GetComponentInParent<engine::Animator>()) animator->SetEnabled(false);
}

}  // namespace tumble
