#include "arena/GuardController.h"

#include "characters/IBody.h"
#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace tumble {

namespace {
constexpr float kBelow = 2.0f;      // m under the body while following
constexpr float kRestHeight = 2.0f;  // m, where the guard stops once the floor is near
}  // namespace

void GuardController::Update() {
    if (!isAlive) return;
    engine::RaycastHit hit;
    const engine::Vector3 at = transform().position();
    if (engine::Physics::Raycast(at, engine::Vector3(0.0f, -1.0f, 0.0f), hit, kBelow, 1 << names::kLayerIgnoreLadder)) {
        transform().SetPosition(engine::Vector3(at.x, kRestHeight, at.z));
        isAlive = false;
        return;
    }
    UpdatePosition();
}

void GuardController::UpdatePosition() {
    if (IBody* b = body.Get()) transform().SetPosition(b->transform().position() - engine::Vector3(0.0f, kBelow, 0.0f));
}

void GuardController::CloseCollider() {
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
}

void GuardController::Arm() {
    isAlive = true;
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
    UpdatePosition();
}

void RegisterGuardTemplate() {
    engine::Assets::RegisterTemplate(names::kGuardTemplate, [](engine::Object& root) {
        root.SetTag(names::kTagGuard);
        root.SetLayer(names::kLayerGuard);
        // Wide enough for a tumbling body, thin so it stands clear of the floor at rest.
        root.AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(3.0f, 0.3f, 3.0f));
        // Moved every frame: a kinematic body, so the physics follows it and reports its contacts.
        auto* rb = root.AddComponent<engine::Rigidbody>();
        rb->SetIsKinematic(true);
        rb->SetUseGravity(false);
        root.AddComponent<GuardController>();
    });
}

}  // namespace tumble
