#pragma once
#include "engine/Handle.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiEvent.h"
#include "engine/Component.h"

namespace engine::ui {

class RectTransform;

/// A scroll view: dragging moves `content` inside `viewport` (this object's rectangle when
/// unset) along the enabled axes. Clamped keeps the content covering the viewport (content
/// smaller than the viewport stays where its pivot puts it); Unrestricted does not clamp.
/// With inertia the content keeps its release velocity, decaying by decelerationRate per
/// second (real time), after the drag ends. Give the viewport a RectMask2D to clip.
/// The drag handlers are public so forwarders can pass drags on. onValueChanged gets the
/// normalized position after every move.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Clamped };

    Handle<RectTransform> content;
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;  ///< fraction of velocity left after one second
    UiEvent<Vector2> onValueChanged;

    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = Vector2(0.0f); }
    bool isDragging() const { return dragging_; }
    /// 0..1 per axis: 0 left/bottom, 1 right/top of the scrollable range.
    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 p);

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    RectTransform* ViewRect() const;
    /// Content and view bounds in the view's local space.
    bool Bounds(Rect& contentBounds, Rect& viewBounds) const;
    /// Offset that brings the content back inside (zero when it is).
    Vector2 ClampOffset() const;
    void SetContentPosition(Vector2 p);

    bool dragging_ = false;
    Vector2 pointerStart_{0.0f};
    Vector2 contentStart_{0.0f};
    Vector2 velocity_{0.0f};
    Vector2 prevPosition_{0.0f};
};

}  // namespace engine::ui
