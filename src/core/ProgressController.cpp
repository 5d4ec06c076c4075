#include "core/ProgressController.h"

#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"

namespace tumble {

void ProgressController::Start() {
    if (engine::Transform* bar = transform().Find("ProgressBar")) Progressbar = bar->object().GetComponent<engine::ui::Image>();
}

void ProgressController::Update() {
    // A zero change time means "jump": the factor clamps to 1 instead of dividing by zero.
    const float factor = changeTime > 0.0f ? engine::Mathf::Clamp01(engine::Time::deltaTime() / changeTime) : 1.0f;
    percent = engine::Mathf::Lerp(percent, toPercent, factor);
    if (auto* image = Progressbar.Get()) image->SetFillAmount(percent);
}

void ProgressController::setPercent(float p, float time) {
    toPercent = p;
    changeTime = time;
}

}  // namespace tumble
