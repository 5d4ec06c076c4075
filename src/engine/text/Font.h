#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/Mathf.h"

namespace engine {

/// A typeface at one pixel size, rasterising UTF-8 text into RGBA images.
///
/// Every face name maps to the one CJK-capable face installed with the game
/// (/usr/share/fonts/truetype/wqy/wqy-microhei.ttc). When that file cannot be opened, the font
/// logs once (tag "Font") and falls back to a built-in blocky face: every code point is a box
/// of the same advance, so layout and tests still run without the file.
///
/// Ownership: Get() hands out shared instances cached by (name, size); images returned by
/// RenderText are new, owned by the caller. Main thread only.
class Font {
public:
    /// The shared font for a face name at `pixelSize` (clamped to 1..512 px).
    static std::shared_ptr<Font> Get(std::string_view name, int pixelSize);
    /// True when the real face file was loaded (false: blocky fallback).
    static bool FaceAvailable();
    /// Drops every cached font (tests).
    static void ClearCache();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// One line of text drawn in `color`: anti-aliased coverage goes into the alpha channel
    /// (alpha = coverage × color.a), RGB is `color` everywhere. Width is the advance of the run,
    /// height is lineHeight(). Newlines are not interpreted (callers split lines). Empty text
    /// gives a 0×0 image. Invalid UTF-8 bytes are drawn as U+FFFD.
    std::shared_ptr<Image> RenderText(std::string_view utf8, Color color) const;
    /// Size in pixels RenderText would produce (width = advance, height = lineHeight()).
    Vector2 Measure(std::string_view utf8) const;
    /// Distance in pixels between baselines of consecutive lines.
    int lineHeight() const { return lineHeight_; }
    /// Pixels above the baseline of the tallest glyph.
    int ascent() const { return ascent_; }
    int pixelSize() const { return pixelSize_; }
    const std::string& name() const { return name_; }

    struct Impl;

private:
    Font(std::string name, int pixelSize);
    std::string name_;
    int pixelSize_ = 0;
    int lineHeight_ = 0;
    int ascent_ = 0;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
