#pragma once
#include "engine/Image.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

/// A picture (a sprite, or a plain colour rectangle without one).
///
/// Filled images draw the fillAmount (0..1) share of the rectangle: Horizontal from the left
/// (fillOrigin 0) or right (1); Vertical from the bottom (0) or top (1); Radial360 a pie slice
/// from the bottom (0), right (1), top (2) or left (3) edge centre, clockwise or not, drawn as
/// a triangle fan (degenerate quads). Sliced and Tiled draw as Simple. With preserveAspect the
/// picture keeps the sprite's aspect ratio, centred in the rectangle. Owned by its object.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    const Sprite& sprite() const { return sprite_; }
    void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    float fillAmount() const { return fillAmount_; }
    /// Clamped to 0..1.
    void SetFillAmount(float amount);
    /// sizeDelta = the sprite's pixel size (nothing without a sprite).
    void SetNativeSize();

    void Populate(UiDrawContext& ctx) override;

private:
    Sprite sprite_;
    float fillAmount_ = 1.0f;
};

}  // namespace engine::ui
