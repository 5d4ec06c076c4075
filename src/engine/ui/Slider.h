#pragma once
#include "engine/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class RectTransform;

/// A value between minValue and maxValue, shown by stretching fillRect (its anchorMax along
/// the slider's axis = normalizedValue) and placing handleRect. While interactable, a press or
/// a drag moves the value to the pointer's place in the fill rectangle's parent area.
/// onValueChanged gets the new value whenever it changes (not for SetValueWithoutNotify).
class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UiEvent<float> onValueChanged;
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return whole_; }
    void SetWholeNumbers(bool on);
    float value() const { return value_; }
    /// Clamped to min..max (rounded with wholeNumbers).
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// 0..1 within min..max (0 when min == max).
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void MoveTo(Vector2 windowPixel);
    float min_ = 0.0f, max_ = 1.0f, value_ = 0.0f;
    bool whole_ = false;
};

}  // namespace engine::ui
