#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

/// A text label. Lines break at '\n' only (no word wrap). With resizeTextForBestFit the label
/// is drawn at the largest size from fontSize down to resizeTextMinSize at which it fits its
/// rectangle (at resizeTextMinSize when none does). With supportRichText
/// the markup of ParseRichText is applied (colour and size; bold is parsed and drawn regular).
/// Glyph runs are rasterised through Font at fontSize × the canvas scale factor pixels and
/// cached until the text, font, size or scale changes. Owned by its object.
class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text);

    std::string fontName = "Arial";
    int fontSize = 14;  ///< canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    float lineSpacing = 1.0f;  ///< multiple of the font's line height
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;  ///< canvas units, the smallest best-fit size

    void Populate(UiDrawContext& ctx) override;
    /// Size of the laid-out text in canvas units at the given scale factor.
    Vector2 PreferredSize(float scaleFactor = 1.0f);
    /// The font size the label is drawn at: fontSize, or with best fit the size that fits.
    int DrawnFontSize(float scaleFactor = 1.0f);
    /// Size of the text as drawn (at DrawnFontSize) in canvas units.
    Vector2 DrawnSize(float scaleFactor = 1.0f);

private:
    struct Piece {
        std::shared_ptr<engine::Image> image;
        std::optional<Color> color;
        float x = 0, width = 0, height = 0;  ///< canvas units within its line
    };
    struct Line {
        std::vector<Piece> pieces;
        float width = 0, height = 0;
    };
    void Layout(float scaleFactor, int size);
    Vector2 LinesSize() const;

    std::string text_;
    std::vector<Line> lines_;
    std::string cacheKey_;
    std::string fitKey_;
    int fitSize_ = 0;
};

}  // namespace engine::ui
