#pragma once
#include <array>
#include <optional>

#include "engine/Component.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

/// The layout rectangle of an interface object, beside the object's Transform.
///
/// Canvas units, y up. The rectangle is placed inside the parent's rectangle (the parent
/// object's RectTransform; none means a zero-size parent at the origin): the anchors are
/// fractions of the parent rectangle (0..1), the pivot a fraction of this rectangle, the
/// anchoredPosition the pivot's offset from the anchor reference point
/// (lerp(anchorMin, anchorMax, pivot) of the parent rectangle), sizeDelta the size beyond the
/// anchors' span. Rotation and scale are the object's Transform local rotation and scale; the
/// Transform's local position is kept equal to the pivot's place in the parent's space. Moving
/// the Transform directly (tweens, game code) is picked up at the next read and becomes the new
/// anchoredPosition, so both ways of moving agree.
///
/// Owned by its object; others keep a Handle<RectTransform>.
class RectTransform : public Component {
public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    /// Both anchors at once.
    void SetAnchors(Vector2 min, Vector2 max);
    /// Keeps the anchored position (so the rectangle moves around the pivot).
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    /// Offsets of the lower-left and upper-right corners from their anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    enum class Axis { Horizontal = 0, Vertical = 1 };
    /// Sets sizeDelta so the rectangle's size along the axis becomes `size`.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    /// The rectangle in local space, relative to the pivot (x, y = -pivot * size).
    Rect rect() const;
    /// Corners in world space in the order bottom-left, top-left, top-right, bottom-right.
    /// World space under a screen canvas is window pixels with y up from the bottom edge.
    std::array<Vector3, 4> GetWorldCorners() const;
    std::array<Vector3, 4> GetLocalCorners() const;

    /// RectTransform of the parent object, or nullptr.
    RectTransform* parentRect() const;
    /// Brings the Transform in line with the layout fields (called by the canvases' layout pass
    /// and by every read; a Transform moved since the last sync defines the anchored position).
    void Sync() const;
    /// Sync of every RectTransform from the root down to this one.
    void SyncChain() const;

private:
    Vector2 AnchorReference() const;
    void Write() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    mutable Vector2 anchored_{0.0f, 0.0f};
    mutable std::optional<Vector3> written_;  ///< local position last written by Sync
};

/// Screen and rectangle conversions of the interface.
namespace RectTransformUtility {
/// The window pixel (origin top-left, y down) of a world point of a screen canvas.
Vector2 WorldToScreenPoint(const Vector3& world);
/// The world point of a window pixel, on the plane z = 0 of screen canvases.
Vector3 ScreenToWorldPoint(Vector2 windowPixel);
/// The point of `rect`'s plane under a window pixel, in `rect`'s local space (relative to its
/// pivot, canvas units, y up). False when the plane is seen edge-on (the point is then 0).
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 windowPixel, Vector2& localPoint);
/// True when the window pixel falls inside the rectangle (rotation and scale included).
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 windowPixel);
}  // namespace RectTransformUtility

}  // namespace engine::ui
