#pragma once
#include <memory>
#include <vector>

#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/Mathf.h"

namespace engine::ui {

/// One textured, tinted quad of the interface, in window pixels (origin top-left, y down).
/// Corners go top-left, top-right, bottom-right, bottom-left, so rotated widgets need no extra
/// data. `texture` null means a plain colour quad. Text arrives as quads of glyph-run images.
struct UiQuad {
    Vector2 corners[4];
    Vector2 uv[4];  ///< texture coordinates per corner (0..1, origin top-left)
    Color color = Color::White();
    std::shared_ptr<const Image> texture;
    /// Scissor rectangle in window pixels (x, y, width, height); width < 0 means none.
    Vector4 clip{0, 0, -1, -1};
};

/// Everything the interface draws this frame, back to front. Filled by the canvases after the
/// late per-frame calls; the renderer draws it over the 3D view; headless runs may ignore it.
struct UiDrawList {
    std::vector<UiQuad> quads;
    void Clear() { quads.clear(); }
};

}  // namespace engine::ui
