/*
 * Puts an end-of-clip event on one of a controller's clips, after checking each link from animator
 * to clip.
 */
#include "arena/StageGearClips.h"

#include "engine/anim/Animator.h"

namespace tumble {

void AddClipEndEvent(engine::Animator* animator, int clipIndex, const std::string& functionName) {
    if (!animator || !animator->runtimeAnimatorController() || clipIndex < 0) return;
    const auto clips = animator->runtimeAnimatorController()->animationClips();
    if (clipIndex >= static_cast<int>(clips.size()) || !clips[static_cast<size_t>(clipIndex)]) return;
    engine::AnimationClip& clip = *clips[static_cast<size_t>(clipIndex)];
    // An event of this name earlier in the clip does not count; one at or past its length does.
    for (const engine::AnimationEvent& e : clip.events())
        if (e.functionName == functionName && e.time >= clip.length()) return;
    engine::AnimationEvent end;
    end.time = clip.length();
    end.functionName = functionName;
    clip.AddEvent(end);
}

}  // namespace tumble
