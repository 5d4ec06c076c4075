#pragma once
#include <memory>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiDrawList.h"

namespace engine::ui {

class Canvas;
class RectTransform;

/// What a graphic draws into.
struct UiDrawContext {
    UiDrawList& list;
    Vector4 clip{0, 0, -1, -1};  ///< window-pixel scissor; w < 0: none
    float alpha = 1.0f;          ///< canvas-group alpha to multiply in
    float scaleFactor = 1.0f;    ///< window pixels per canvas unit (text raster size)
};

/// Base of everything an interface tree draws and hit tests (Image, Text).
///
/// The object needs a RectTransform; Awake adds one when missing. Colour is the widget's own
/// colour; `tint` is the colour a Selectable's transition multiplies in (white by default).
/// Owned by its object.
class Graphic : public Component {
public:
    Color color() const { return color_; }
    virtual void SetColor(Color c) { color_ = c; }
    /// When false, rays pass through to what lies below.
    bool raycastTarget = true;
    Color tint = Color::White();

    void Awake() override;
    RectTransform* rectTransform() const;
    /// Root canvas the graphic belongs to, or nullptr.
    Canvas* canvas() const;

    /// Appends this graphic's quads (window pixels) to the context's list. Called in draw order
    /// by Canvas::BuildDrawList for active, enabled graphics.
    virtual void Populate(UiDrawContext& ctx) = 0;
    /// True when a window pixel hits the graphic (default: inside its rectangle).
    virtual bool Raycast(Vector2 windowPixel) const;

protected:
    /// Appends a quad covering `local` (local rectangle space, y up) with the uv rectangle
    /// (uvMin top-left, uvMax bottom-right) and colour; clip and alpha from the context.
    void EmitRect(UiDrawContext& ctx, const Rect& local, Vector2 uvMin, Vector2 uvMax, Color c,
                  const std::shared_ptr<const engine::Image>& texture) const;
    /// Appends a quad of four local points (order: top-left, top-right, bottom-right,
    /// bottom-left; repeat a point for a triangle) with their uvs.
    void EmitQuad(UiDrawContext& ctx, const Vector2 (&local)[4], const Vector2 (&uv)[4], Color c,
                  const std::shared_ptr<const engine::Image>& texture) const;
    /// The colour to draw: colour × tint × context alpha.
    Color DrawColor(const UiDrawContext& ctx) const;

    Color color_ = Color::White();
};

}  // namespace engine::ui
