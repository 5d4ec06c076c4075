/*
 * Keeps a number within a range and mirrors it in the anchors of the fill and handle rectangles.
 * Pointer input goes through MoveTo, which turns a window position into a fraction, and then
 * through SetNormalizedValue to Set, where the value is limited, stored, shown and announced.
 * Changes to the range or to whole numbers pass the current value through Set again.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Slider::SetMinValue(float v) {
    min_ = v;
    // Fits the current value to the new range and notifies if it moves: with the maximum lowered
    // from 10 to 3, a value of 5 becomes 3.
    Set(value_, true);
    UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool on) {
    whole_ = on;
    Set(value_, true);
}
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
    // Avoids a division by zero. A range with min above max still works: min 10, max 0 and value
    // 2.5 give -7.5 / -10 = 0.75.
    if (min_ == max_) return 0.0f;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::Set(float v, bool notify) {
    // std::clamp needs its bounds in order, and min_ may be the larger one.
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (whole_) v = std::round(v);
    // An unchanged value raises no event but still refreshes the anchors.
    if (v == value_) {
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    // Raised last, so listeners find the new value and anchors already in place.
    if (notify) onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = vertical ? 1 : 0;
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 amin = fill->anchorMin(), amax = fill->anchorMax();
        // A reversed fill grows from the far end: at t = 0.25 it spans anchors 0.75 to 1. The
        // anchors of the other axis are kept.
        if (reversed) {
            amin[axis] = 1.0f - t;
            amax[axis] = 1.0f;
        } else {
            amin[axis] = 0.0f;
            amax[axis] = t;
        }
        fill->SetAnchors(amin, amax);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 amin = handle->anchorMin(), amax = handle->anchorMax();
        amin[axis] = amax[axis] = reversed ? 1.0f - t : t;
        handle->SetAnchors(amin, amax);
    }
}

void Slider::MoveTo(Vector2 windowPixel) {
    RectTransform* area = nullptr;
    // The fill's parent is measured because the fill itself changes size with the value.
    if (RectTransform* fill = fillRect.Get()) area = fill->parentRect();
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, windowPixel, local)) return;
    const Rect r = area->rect();
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const float span = vertical ? r.height : r.width;
    if (span <= 0) return;
    // With xMin -50 and width 100, a local x of -25 gives 0.25, or 0.75 when reversed. A pointer
    // beyond the area gives a fraction outside 0..1, which SetNormalizedValue clamps to the nearer
    // end.
    float t = vertical ? (local.y - r.yMin()) / span : (local.x - r.xMin()) / span;
    if (reversed) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (isActiveAndEnabled() && IsInteractable()) MoveTo(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
    if (isActiveAndEnabled() && IsInteractable()) MoveTo(data.position);
}

}  // namespace engine::ui
