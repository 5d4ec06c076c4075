#pragma once
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>
#include <string>

#include "TestWorld.h"
#include "core/GameData.h"
#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/Mathf.h"
#include "engine/Object.h"
#include "engine/platform/ImageFiles.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace testutil {

/// The interface as the renderer draws it, without a GL context: the frame's draw list painted
/// back to front into a picture of the window's size, each quad's picture sampled at the
/// pixel's centre (nearest texel), tinted by the quad's colour and blended over what lies under
/// it as the renderer blends (source alpha over), inside the quad's scissor. The 3D view is left
/// out: `under` stands for it.
inline engine::Image PaintInterface(int width, int height, engine::Color under = engine::Color(0.0f, 0.0f, 0.0f, 1.0f)) {
    engine::ui::Canvas::BuildDrawList(width, height);
    engine::Image picture(width, height, under);
    std::vector<float> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    for (size_t i = 0; i < rgb.size() / 3; ++i) {
        rgb[i * 3] = under.r;
        rgb[i * 3 + 1] = under.g;
        rgb[i * 3 + 2] = under.b;
    }
    const auto cross = [](engine::Vector2 a, engine::Vector2 b) { return a.x * b.y - a.y * b.x; };
    for (const engine::ui::UiQuad& q : engine::ui::Canvas::FrameDrawList().quads) {
        const int tris[2][3] = {{0, 1, 2}, {0, 2, 3}};
        for (int k = 0; k < 2; ++k) {
            const int* t = tris[k];
            const engine::Vector2 a = q.corners[t[0]], b = q.corners[t[1]], c = q.corners[t[2]];
            const float area = cross(b - a, c - a);
            if (std::fabs(area) < 1e-6f) continue;
            float x0 = std::min({a.x, b.x, c.x}), x1 = std::max({a.x, b.x, c.x});
            float y0 = std::min({a.y, b.y, c.y}), y1 = std::max({a.y, b.y, c.y});
            if (q.clip.z >= 0.0f) {
                x0 = std::max(x0, q.clip.x), x1 = std::min(x1, q.clip.x + q.clip.z);
                y0 = std::max(y0, q.clip.y), y1 = std::min(y1, q.clip.y + q.clip.w);
            }
            const int px0 = std::max(0, static_cast<int>(std::floor(x0))), px1 = std::min(width, static_cast<int>(std::ceil(x1)));
            const int py0 = std::max(0, static_cast<int>(std::floor(y0))), py1 = std::min(height, static_cast<int>(std::ceil(y1)));
            for (int y = py0; y < py1; ++y)
                for (int x = px0; x < px1; ++x) {
                    const engine::Vector2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                    if (q.clip.z >= 0.0f && (p.x < q.clip.x || p.x >= q.clip.x + q.clip.z || p.y < q.clip.y ||
                                             p.y >= q.clip.y + q.clip.w))
                        continue;
                    // Barycentric weights; a pixel on the shared diagonal is painted by the first triangle only.
                    const float wa = cross(b - p, c - p) / area, wb = cross(c - p, a - p) / area, wc = 1.0f - wa - wb;
                    if (wa < 0.0f || wb < 0.0f || wc < 0.0f || (k == 1 && wc <= 0.0f)) continue;
                    engine::Color colour = q.color;
                    if (q.texture && q.texture->width > 0 && q.texture->height > 0) {
                        const engine::Vector2 uv = q.uv[t[0]] * wa + q.uv[t[1]] * wb + q.uv[t[2]] * wc;
                        const int tw = q.texture->width, th = q.texture->height;
                        int tx = static_cast<int>(std::floor(uv.x * static_cast<float>(tw)));
                        int ty = static_cast<int>(std::floor(uv.y * static_cast<float>(th)));
                        if (q.texture->tiles) {
                            tx = ((tx % tw) + tw) % tw;
                            ty = ((ty % th) + th) % th;
                        } else {
                            tx = std::clamp(tx, 0, tw - 1);
                            ty = std::clamp(ty, 0, th - 1);
                        }
                        const engine::Color texel = q.texture->GetPixel(tx, ty);
                        colour = engine::Color(colour.r * texel.r, colour.g * texel.g, colour.b * texel.b, colour.a * texel.a);
                    }
                    float* d = &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
                    const float s = std::clamp(colour.a, 0.0f, 1.0f);
                    d[0] = colour.r * s + d[0] * (1.0f - s);
                    d[1] = colour.g * s + d[1] * (1.0f - s);
                    d[2] = colour.b * s + d[2] * (1.0f - s);
                }
        }
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float* d = &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
            picture.SetPixel(x, y, engine::Color(d[0], d[1], d[2], 1.0f));
        }
    return picture;
}

/// A window-pixel box (origin top-left, y down).
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
    int cx() const { return (x0 + x1) / 2; }
    int cy() const { return (y0 + y1) / 2; }
};

/// Where an interface object's rectangle lies in the window, as last laid out.
inline PixelBox BoxOf(const engine::Object& o) {
    PixelBox box{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
    const auto* rect = o.GetComponent<engine::ui::RectTransform>();
    if (!rect) return {};
    for (const engine::Vector3& corner : rect->GetWorldCorners()) {
        const engine::Vector2 p = engine::ui::RectTransformUtility::WorldToScreenPoint(corner);
        box.x0 = std::min(box.x0, static_cast<int>(std::lround(p.x)));
        box.y0 = std::min(box.y0, static_cast<int>(std::lround(p.y)));
        box.x1 = std::max(box.x1, static_cast<int>(std::lround(p.x)));
        box.y1 = std::max(box.y1, static_cast<int>(std::lround(p.y)));
    }
    return box;
}

/// Whether two colours differ by more than `tolerance` (0..1) in some channel.
inline bool Differs(engine::Color a, engine::Color b, float tolerance = 0.04f) {
    return std::fabs(a.r - b.r) > tolerance || std::fabs(a.g - b.g) > tolerance || std::fabs(a.b - b.b) > tolerance;
}

/// The share of a box's pixels within `tolerance` of `colour`.
inline float ShareOf(const engine::Image& picture, const PixelBox& box, engine::Color colour, float tolerance = 0.06f) {
    int hit = 0, total = 0;
    for (int y = std::max(0, box.y0); y < std::min(picture.height, box.y1); ++y)
        for (int x = std::max(0, box.x0); x < std::min(picture.width, box.x1); ++x) {
            ++total;
            if (!Differs(picture.GetPixel(x, y), colour, tolerance)) ++hit;
        }
    return total ? static_cast<float>(hit) / static_cast<float>(total) : 0.0f;
}

/// Writes the picture where TUMBLE_TEST_PICTURES names a folder (to look at a failing case).
inline void KeepPicture(const engine::Image& picture, const std::string& name) {
    if (const char* folder = std::getenv("TUMBLE_TEST_PICTURES"))
        engine::ImageFiles::SavePng(picture, std::string(folder) + "/" + name + ".png");
}

/// The phone-sized window the painted interface tests open their scenes in.
constexpr int kPaintWidth = 540, kPaintHeight = 960;

/// A world whose test opens shipped scenes at kPaintWidth x kPaintHeight, in any language, and
/// paints their interface: the window size and the language go back to the game's defaults after
/// each case, so the next test finds them as a start does.
class PaintedScenes : public TestWorld {
protected:
    void TearDown() override {
        engine::ui::Canvas::SetScreenSize(1080, 1920);
        tumble::GameData::language = tumble::SystemLanguage::ChineseSimplified;
        tumble::GameData::changeLanguagePath();
        TestWorld::TearDown();
    }
};

}  // namespace testutil
