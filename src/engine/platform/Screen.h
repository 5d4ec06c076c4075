#pragma once

namespace engine {

/// Size of the drawing surface in pixels. The window sets it on open and on resize; headless
/// runs keep the default 540 × 960 portrait unless a test sets another.
class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
    /// Dots per inch reported to the game (fixed 160 headless).
    static float dpi();
};

}  // namespace engine
