#include "arena/FallGearAnimation.h"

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
    engine::Animator* a = animator.Get();
    if (!a || !a->runtimeAnimatorController()) return;
    const auto clips = a->runtimeAnimatorController()->animationClips();
    if (clips.size() < 2 || !clips[1]) return;
    engine::AnimationEvent end;
    end.time = clips[1]->length();
    end.functionName = kAppearEndEvent;
    clips[1]->AddEvent(end);
}

void FallGearAnimation::DisappearAnimation() {
    object().SetActive(true);
    if (engine::Animator* a = animator.Get()) a->SetInteger("animation", 1);
}

void FallGearAnimation::AppearAnimation() {
    if (engine::Animator* a = animator.Get()) a->SetInteger("animation", 0);
}

}  // namespace tumble
