/*
 * Shows the wheel's object while its going-away clip plays and hides it again at the end: Start
 * hangs a named event on the end of that clip, and the handler registered under the same name in
 * Awake switches the object off.
 */
#include "arena/FallGearAnimation.h"

#include "arena/StageGearClips.h"
#include "core/ClassStatics.h"
#include "engine/anim/Animator.h"

namespace tumble {

engine::Handle<FallGearAnimation> FallGearAnimation::instance;
static const ClassStatics::Registrar kStaticsFallGearAnimation{"FallGearAnimation", [] {
    FallGearAnimation::instance.Reset();
}};

namespace {
constexpr const char* kAppearEndEvent = "AppearEndEvent";
}

void FallGearAnimation::Awake() {
    instance = this;
    animator = GetComponent<engine::Animator>();
    RegisterInvokable(kAppearEndEvent, [this] { object().SetActive(false); });
}

void FallGearAnimation::Start() {
    AddClipEndEvent(animator.Get(), 1, kAppearEndEvent);
}

void FallGearAnimation::DisappearAnimation() {
    // Activated before the integer is set, since the end of an earlier run left the object
    // inactive.
    object().SetActive(true);
    if (engine::Animator* a = animator.Get()) a->SetInteger("animation", 1);
}

void FallGearAnimation::AppearAnimation() {
    if (engine::Animator* a = animator.Get()) a->SetInteger("animation", 0);
}

}  // namespace tumble
