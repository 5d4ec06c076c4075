/*
 * Fades an object's materials in from clear to opaque, with its animator off and its renderer on,
 * and calls back when done.
 */
#include "arena/FallDownAnimation.h"

#include "engine/Color.h"
#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"

namespace tumble {

void FallDownAnimation::AppearAnimation(std::function<void()> done) {
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetEnabled(false);
    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (renderer) {
        renderer->SetEnabled(true);
        // Taken from the renderer only when the list is empty, so materials set beforehand are
        // kept.
        if (materials.empty()) materials.push_back(renderer->material());
    }
    bool first = true;
    for (const auto& m : materials) {
        if (!m) continue;
        m->color.a = 0.0f;
        engine::Tween fade =
            engine::Tween::To([m] { return m->color.a; }, [m](float a) { m->color.a = a; }, 1.0f, kFadeSeconds);
        fade.SetTarget(&object());
        // The fades share one length, so the callback hangs on the first non-null material and
        // runs once, not once per material.
        if (first && done) fade.OnComplete(done);
        first = false;
    }
    // Nothing to fade: the gear is back at once.
    if (first && done) done();
}

}  // namespace tumble
