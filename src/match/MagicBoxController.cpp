#include "match/MagicBoxController.h"

#include "characters/Body.h"
#include "core/GameData.h"
#include "core/Names.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "match/CatchManager.h"
#include "match/CubeCollider.h"

namespace tumble {

void MagicBoxController::Awake() {
    if (!bone)
        if (engine::Transform* body = transform().Find(names::kMagicBoxBody))
            if (engine::Transform* part = body->Find(names::kMagicBoxTouch)) bone = &part->object();
}

namespace {
/// The player's body when it stands within the radius of `part`, measured across the ground.
Body* PlayerWithin(const engine::Object& part) {
    const engine::Vector3 at = part.transform().position();
    for (const auto& handle : Body::all) {
        Body* body = handle.Get();
        if (!body) continue;
        const engine::Vector3 d = body->transform().position() - at;
        if (d.x * d.x + d.z * d.z <= MagicBoxController::kInsideRadius * MagicBoxController::kInsideRadius) return body;
    }
    return nullptr;
}
}  // namespace

void MagicBoxController::CameBack() {
    // Only the training brings a box back where the player took it, so only there does a player
    // who stays put stand under every return; a match's box comes back at a random spot.
    playerInside = false;
    if (!GameData::IsNewPlayerHelp) return;
    const engine::Object* part = bone.Get();
    const Body* body = part ? PlayerWithin(*part) : nullptr;
    playerInside = body && body->bulletCount() > 0;
}

void MagicBoxController::Update() {
    engine::Object* part = bone.Get();
    if (playerInside) {
        Body* body = part ? PlayerWithin(*part) : nullptr;
        if (!body || body->bulletCount() == 0) playerInside = false;
        // The player still stands in it with free hands: no new touch comes while the body stays
        // inside, so the touch it makes is handed to the body's contact rules now.
        if (body && !playerInside)
            if (CubeCollider* contact = body->GetComponent<CubeCollider>()) {
                engine::Collision touch;
                touch.gameObject = part;
                touch.collider = part->GetComponent<engine::Collider>();
                touch.transform = &part->transform();
                contact->OnCollisionEnter(touch);
            }
    }
    CatchManager* manager = CatchManager::instance.Get();
    if (!part || !manager) return;
    const engine::Animator* anim = GetComponent<engine::Animator>();
    bool opened = false;
    if (anim && anim->enabled()) {
        const engine::AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo(0);
        opened = info.IsName(names::kMagicBoxOpenState) && info.normalizedTime >= kOpenedTime;
    }
    if (opened || part->transform().position().y < CatchManager::kFallOutHeight)
        manager->ResetPosition(object(), *part);
}

}  // namespace tumble
