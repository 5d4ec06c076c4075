/*
 * Runs the gear's animation by triggers: PushAnimation starts the push, and an event on the clip
 * at index 1 calls back into FallAnimation, so a caller starts only the push. Awake registers the
 * callback under the name that Start puts on the clip.
 */
#include "arena/PushGearController.h"

#include "arena/StageGearClips.h"
#include "core/ClassStatics.h"
#include "core/Names.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"

namespace tumble {

engine::Handle<PushGearController> PushGearController::instance;
static const ClassStatics::Registrar kStaticsPushGearController{"PushGearController", [] {
    PushGearController::instance.Reset();
}};

namespace {
constexpr const char* kTag = "PushGear";
}

void PushGearController::Awake() {
    instance = this;
    animator = GetComponent<engine::Animator>();
    RegisterInvokable("PushEndEvent", [this] {
        engine::Log::Info(kTag, "PushEndEvent.....");
        FallAnimation();
    });
}

void PushGearController::Start() {
    AddClipEndEvent(animator.Get(), 1, "PushEndEvent");
    // Without that child pushBox stays empty.
    if (engine::Transform* box = transform().Find(names::kPushGearBox)) pushBox = &box->object();
}

void PushGearController::PushAnimation() {
    // Without an animator the call does nothing.
    if (engine::Animator* a = animator.Get()) a->SetTrigger("push");
}

void PushGearController::FallAnimation() {
    engine::Log::Info(kTag, "FallAnimation.....");
    if (engine::Animator* a = animator.Get()) a->SetTrigger("fall");
}

}  // namespace tumble
