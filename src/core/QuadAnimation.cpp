#include "core/QuadAnimation.h"

#include "engine/Time.h"

namespace tumble {
namespace {
constexpr float kStepSeconds = 1.0f;
constexpr float kStepFraction = 0.3f;
}  // namespace

void QuadAnimation::Start() { render = GetComponent<engine::MeshRenderer>(); }

void QuadAnimation::Update() {
    time += engine::Time::deltaTime();
    if (time <= kStepSeconds) return;
    offsetY += kStepFraction;
    if (engine::MeshRenderer* r = render.Get()) r->material()->mainTextureOffset = engine::Vector2(0.0f, -offsetY);
    // The part of the second beyond the step is dropped, so a slow frame rate stretches the beat.
    time = 0.0f;
}

}  // namespace tumble
