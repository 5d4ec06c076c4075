#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
    if (!sprite_.texture) return;
    if (auto* rt = rectTransform()) rt->SetSizeDelta(sprite_.PixelSize());
}

void Image::Populate(UiDrawContext& ctx) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    if (preserveAspect && sprite_.texture) {
        const Vector2 px = sprite_.PixelSize();
        if (px.x > 0 && px.y > 0 && r.width > 0 && r.height > 0) {
            const float aspect = px.x / px.y;
            if (r.width / r.height > aspect) {
                const float w = r.height * aspect;
                r = Rect(r.center().x - w * 0.5f, r.y, w, r.height);
            } else {
                const float h = r.width / aspect;
                r = Rect(r.x, r.center().y - h * 0.5f, r.width, h);
            }
        }
    }
    const Vector2 uvMin = sprite_.texture ? sprite_.uvMin : Vector2(0.0f);
    const Vector2 uvMax = sprite_.texture ? sprite_.uvMax : Vector2(1.0f);
    const Color c = DrawColor(ctx);
    std::shared_ptr<const engine::Image> tex = sprite_.texture;
    // Maps a point of the unit square (0..1, y up) to local space and uv.
    const auto local = [&](Vector2 f) { return Vector2(r.x + f.x * r.width, r.y + f.y * r.height); };
    const auto uvAt = [&](Vector2 f) { return Vector2(uvMin.x + f.x * (uvMax.x - uvMin.x), uvMax.y + f.y * (uvMin.y - uvMax.y)); };

    if (type != Type::Filled || fillAmount_ >= 1.0f) {
        EmitRect(ctx, r, uvMin, uvMax, c, tex);
        return;
    }
    if (fillAmount_ <= 0.0f) return;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        Vector2 lo(0.0f), hi(1.0f);
        const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        if (fillOrigin == 1) lo[axis] = 1.0f - fillAmount_;
        else hi[axis] = fillAmount_;
        const Vector2 f[4] = {{lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}, {lo.x, lo.y}};
        const Vector2 pts[4] = {local(f[0]), local(f[1]), local(f[2]), local(f[3])};
        const Vector2 uv[4] = {uvAt(f[0]), uvAt(f[1]), uvAt(f[2]), uvAt(f[3])};
        EmitQuad(ctx, pts, uv, c, tex);
        return;
    }
    // Radial: angles in the unit square around its centre; the boundary between two
    // consecutive breakpoints (start, square corners, end) is straight, so one triangle each.
    static constexpr float kOriginAngle[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    const float start = kOriginAngle[std::clamp(fillOrigin, 0, 3)];
    const float sweep = 360.0f * fillAmount_ * (fillClockwise ? -1.0f : 1.0f);
    std::vector<float> angles{start};
    for (int k = -8; k <= 8; ++k) {
        const float corner = 45.0f + 90.0f * k;
        const bool inside = sweep < 0 ? (corner < start && corner > start + sweep) : (corner > start && corner < start + sweep);
        if (inside) angles.push_back(corner);
    }
    angles.push_back(start + sweep);
    std::sort(angles.begin(), angles.end());
    const auto boundary = [](float deg) {
        const float rad = deg * Mathf::Deg2Rad;
        Vector2 d(std::cos(rad), std::sin(rad));
        const float t = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
        return Vector2(0.5f) + d * t;
    };
    const Vector2 centre(0.5f);
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        Vector2 a = boundary(angles[i]), b = boundary(angles[i + 1]);
        // Counter-clockwise pair a→b; the quad repeats the centre to form a triangle.
        const Vector2 f[4] = {centre, centre, b, a};
        const Vector2 pts[4] = {local(f[0]), local(f[1]), local(f[2]), local(f[3])};
        const Vector2 uv[4] = {uvAt(f[0]), uvAt(f[1]), uvAt(f[2]), uvAt(f[3])};
        EmitQuad(ctx, pts, uv, c, tex);
    }
}

}  // namespace engine::ui
