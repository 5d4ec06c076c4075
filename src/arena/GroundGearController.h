#pragma once
#include "engine/Component.h"

namespace tumble {

/// The gear tile's fill display: how far the bodies standing on the tile have filled it. The
/// display's bar (its first child) is drawn at `percent` of its full length.
/// Owned by the display object (GearPositionController::GroundGearSlider).
class GroundGearController : public engine::Component {
public:
    float percent = 0.0f;  ///< 0 to 1

    float GetPercent() const { return percent; }
    /// fill = min(1, fill + value).
    void AddPercent(float value);
    void SetPercent(float value);

private:
    void ShowPercent();
};

}  // namespace tumble
