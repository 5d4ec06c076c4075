/*
 * Forwards animation events by their text to the station in `csc`; with no station set, or one
 * already gone, the event is dropped.
 */
#include "rewards/CapsuleStationAnimation.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "rewards/CapsuleStationController.h"

namespace tumble {

void CapsuleStationAnimation::Awake() {
    RegisterInvokable("OnAniamtionEvent", [this] {
        // The invokable takes no arguments, so the text is read from the event being dispatched.
        if (const engine::AnimationEvent* ev = engine::Animator::CurrentEvent()) OnAniamtionEvent(ev->stringParameter);
    });
}

void CapsuleStationAnimation::OnAniamtionEvent(std::string_view ev) {
    CapsuleStationController* station = csc.Get();
    if (!station) return;
    if (ev == "bufficon") station->OnAnimationShowBuff();
    else if (ev == "finish") station->OnAnimationFinish();
}

}  // namespace tumble
