#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Mathf.h"

namespace engine {

/// CPU-side RGBA8 picture: textures, glyph runs, sprite sheets. Rows top to bottom.
/// `version` grows with every change so GPU copies know when to re-upload.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  ///< width * height * 4 bytes
    uint64_t version = 0;
    std::string name;
    /// true: sampling past an edge wraps to the opposite one (tiled surfaces). false: edges
    /// clamp, for a picture drawn once whose opposite edges must not bleed into each other
    /// (a text run whose last glyph touches its right edge).
    bool tiles = true;

    Image() = default;
    Image(int w, int h, Color fill = Color::White());
    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;
    void Touch() { ++version; }
};

/// A rectangle of an image used as a picture in the interface.
struct Sprite {
    std::shared_ptr<Image> texture;
    Vector2 uvMin{0.0f, 0.0f};   ///< top-left of the rectangle, 0..1
    Vector2 uvMax{1.0f, 1.0f};   ///< bottom-right
    std::string name;
    /// Size in pixels of the rectangle.
    Vector2 PixelSize() const;
};

}  // namespace engine
