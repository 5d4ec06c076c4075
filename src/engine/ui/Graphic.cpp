/*
 * Gives drawable widgets their shared rectangle lookup, hit test and quad output. Derived classes
 * call EmitRect or EmitQuad from Populate; both end by appending one quad in window pixels to the
 * context's list, so call order is draw order.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) object().AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return Canvas::RootCanvasOf(object()); }

bool Graphic::Raycast(Vector2 windowPixel) const {
    const RectTransform* rt = rectTransform();
    return rt && RectTransformUtility::RectangleContainsScreenPoint(*rt, windowPixel);
}

Color Graphic::DrawColor(const UiDrawContext& ctx) const {
    // Only alpha takes the group factor: 0.5 own, 1 tint and 0.5 group give 0.25.
    return {color_.r * tint.r, color_.g * tint.g, color_.b * tint.b, color_.a * tint.a * ctx.alpha};
}

void Graphic::EmitRect(UiDrawContext& ctx, const Rect& local, Vector2 uvMin, Vector2 uvMax, Color c,
                       const std::shared_ptr<const engine::Image>& texture) const {
    // Local y points up while uvMin is the top-left, so yMax pairs with uvMin.y; swapping either
    // flips the image.
    const Vector2 pts[4] = {{local.xMin(), local.yMax()}, {local.xMax(), local.yMax()}, {local.xMax(), local.yMin()},
                            {local.xMin(), local.yMin()}};
    const Vector2 uv[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    EmitQuad(ctx, pts, uv, c, texture);
}

void Graphic::EmitQuad(UiDrawContext& ctx, const Vector2 (&local)[4], const Vector2 (&uv)[4], Color c,
                       const std::shared_ptr<const engine::Image>& texture) const {
    UiQuad q;
    for (int i = 0; i < 4; ++i) {
        // Corners are transformed one by one, so rotation and scale carry into the quad.
        q.corners[i] = RectTransformUtility::WorldToScreenPoint(transform().TransformPoint(Vector3(local[i], 0.0f)));
        q.uv[i] = uv[i];
    }
    q.color = c;
    q.texture = texture;
    q.clip = ctx.clip;
    ctx.list.quads.push_back(std::move(q));
}

}  // namespace engine::ui
