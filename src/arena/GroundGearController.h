#pragma once
#include <algorithm>

#include "engine/Component.h"

namespace tumble {

/// The gear tile's fill display: how far the bodies standing on the tile have filled it.
/// Owned by the display object (GearPositionController::GroundGearSlider).
class GroundGearController : public engine::Component {
public:
    float GetPercent() const { return percent_; }
    /// fill = min(1, fill + value).
    void AddPercent(float value) { percent_ = std::min(1.0f, percent_ + value); }
    void SetPercent(float value) { percent_ = value; }

private:
    float percent_ = 0.0f;  ///< 0 to 1
};

}  // namespace tumble
