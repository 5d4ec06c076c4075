#include "match/MagicBoxController.h"

#include "core/Names.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "match/CatchManager.h"

namespace tumble {

void MagicBoxController::Awake() {
    if (!bone)
        if (engine::Transform* body = transform().Find(names::kMagicBoxBody))
            if (engine::Transform* part = body->Find(names::kMagicBoxTouch)) bone = &part->object();
}

void MagicBoxController::Update() {
    engine::Object* part = bone.Get();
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
