/*
 * Stores and reads float colors as RGBA8 bytes, four per pixel starting at (y * width + x) * 4.
 * Writes outside the picture are dropped, and reads there give Color::Clear(). Pixel writes leave
 * `version` as it is; Touch() raises it.
 */
#include "engine/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Clamping first keeps the cast in range; 0.5 becomes lround(127.5) = 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

Image::Image(int w, int h, Color fill) : width(std::max(0, w)), height(std::max(0, h)) {
    // The cast widens the product to size_t before it can overflow an int.
    rgba.resize(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = ToByte(fill.r);
        rgba[i + 1] = ToByte(fill.g);
        rgba[i + 2] = ToByte(fill.b);
        rgba[i + 3] = ToByte(fill.a);
    }
}

void Image::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    size_t i = (static_cast<size_t>(y) * width + x) * 4;
    rgba[i] = ToByte(c.r);
    rgba[i + 1] = ToByte(c.g);
    rgba[i + 2] = ToByte(c.b);
    rgba[i + 3] = ToByte(c.a);
}

Color Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return Color::FromBytes(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
}

Vector2 Sprite::PixelSize() const {
    if (!texture) return {0, 0};
    return {(uvMax.x - uvMin.x) * texture->width, (uvMax.y - uvMin.y) * texture->height};
}

}  // namespace engine
