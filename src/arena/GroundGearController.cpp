/*
 * Stores the tile's fill and redraws the bar after each change by scaling the display's first
 * child along x.
 */
#include "arena/GroundGearController.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/Transform.h"

namespace tumble {

void GroundGearController::AddPercent(float value) {
    // Only the top is limited: 0.9 plus 0.2 gives 1.
    percent = std::min(1.0f, percent + value);
    engine::Log::Debug("GroundGear", "this.percent= " + std::to_string(percent));
    ShowPercent();
}

void GroundGearController::SetPercent(float value) {
    percent = value;
    ShowPercent();
}

void GroundGearController::ShowPercent() {
    if (transform().childCount() == 0) return;
    engine::Transform& bar = *transform().GetChild(0);
    const engine::Vector3 s = bar.localScale();
    // The drawn length is clamped separately, as SetPercent stores its value unchecked.
    bar.SetLocalScale(engine::Vector3(std::clamp(percent, 0.0f, 1.0f), s.y, s.z));
}

}  // namespace tumble
