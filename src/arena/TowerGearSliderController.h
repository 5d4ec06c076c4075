#pragma once
#include <algorithm>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace tumble {

/// A gauge drawn as its child "fill" stretched along x to the shown share (0 to 1).
inline void ShowGaugeShare(engine::Object& gauge, float share) {
    engine::Transform* fill = gauge.transform().Find("fill");
    if (!fill) return;
    engine::Vector3 s = fill->localScale();
    s.x = std::clamp(share, 0.0f, 1.0f);
    fill->SetLocalScale(s);
}

/// The tower pad's fill gauge: how far the body on the pad has filled it (1 or more: full).
/// Owned by the gauge object.
class TowerGearSliderController : public engine::Component {
public:
    float percent = 0.0f;

    void SetPercent(float v) {
        percent = v;
        ShowGaugeShare(object(), percent);
    }
    void AddPercent(float v) { SetPercent(percent + v); }
    float GetPercent() const { return percent; }
};

/// The tower's remaining-time gauge. Owned by the gauge object.
class NewTowerSlider : public engine::Component {
public:
    float shown = 1.0f;  ///< the share of the control time left
    void SetPercent(float p) {
        shown = p;
        ShowGaugeShare(object(), p);
    }
};

}  // namespace tumble
