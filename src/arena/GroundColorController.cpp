/*
 * Blinks a floor piece by running a countdown coroutine that starts one colour tween per step on
 * the piece's material.
 */
#include "arena/GroundColorController.h"

#include "engine/Object.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"

namespace tumble {

void GroundColorController::Start() {
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) mater = renderer->material();
    if (mater) color3 = mater->color;
    color1 = engine::Color::Black();
    color2 = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    StartCoroutine(Timer(), "Timer");
}

engine::Routine GroundColorController::Timer() {
    for (;;) {
        // The first count happens at once, so from 10 the timer reads 5 after about 2 s and 0
        // after about 4.5 s. Readings 5, 3 and 1 fade to black, 4 and 2 to grey.
        const int t = timer;
        timer = t - 1;
        if (timer <= 0) {
            FadeTo(color3);
            co_return;
        }
        if (timer <= 5) FadeTo(t % 2 == 1 ? color2 : color1);
        co_await engine::WaitForSeconds(kStep);
    }
}

void GroundColorController::FadeTo(const engine::Color& colour) {
    if (!mater) return;
    // The previous fade is ended first so that two tweens never write the same colour.
    engine::Tween::KillByTarget(this);
    // A weak pointer keeps the tween from holding the material alive.
    std::weak_ptr<engine::Material> weak = mater;
    engine::Tween::To(
        [weak] {
            auto m = weak.lock();
            return m ? m->color : engine::Color::White();
        },
        [weak](engine::Color c) {
            if (auto m = weak.lock()) m->color = c;
        },
        colour, kStep)
        .SetTarget(this);
}

void GroundColorController::OnDestroy() {
    // Taken off before its blink ended (the trap ring came back): the piece shows its own colour.
    engine::Tween::KillByTarget(this);
    if (mater) mater->color = color3;
}

}  // namespace tumble
