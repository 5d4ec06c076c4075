/*
 * Lays text out as lines of rasterised pieces, finds a best-fit size and emits one tinted quad per
 * piece. Layout fills lines_ for one scale and point size, and LinesSize, PreferredSize, DrawnSize
 * and Populate read the result. Searching for a best fit overwrites lines_ with trial sizes, so
 * callers lay out again with the size it returns before using the lines. Measurements are in
 * canvas units, while rasterising is done in pixels.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/text/Font.h"
#include "engine/text/RichText.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Nothing is laid out here; the text is part of both cache keys, so the next layout or fit notices
// the change.
void Text::SetText(std::string text) { text_ = std::move(text); }

void Text::Layout(float scaleFactor, int pointSize) {
    scaleFactor = scaleFactor > 0 ? scaleFactor : 1.0f;
    std::string key = text_;
    // The separator keeps neighbouring numbers apart: without it, size 1 at scale 23 and size 12
    // at scale 3 would give the same digits. Alignment and tint are left out because they are
    // applied at drawing time.
    key += '\x1f' + fontName + '\x1f' + std::to_string(pointSize) + '\x1f' + std::to_string(scaleFactor) + '\x1f' +
           (supportRichText ? "r" : "p") + std::to_string(lineSpacing);
    if (key == cacheKey_) return;
    cacheKey_ = std::move(key);
    lines_.clear();
    std::vector<TextRun> runs = supportRichText ? ParseRichText(text_) : std::vector<TextRun>{{text_, std::nullopt, false, 0}};
    lines_.emplace_back();
    const auto fontFor = [&](int size) {
        // A run's own size wins over pointSize, so best fit does not shrink runs sized by markup;
        // 0 means none was given. Size 14 at scale 1.5 is rasterised at 21 pixels.
        return Font::Get(fontName, static_cast<int>(std::lround((size > 0 ? size : pointSize) * scaleFactor)));
    };
    const auto finishLine = [&](Line& line, int size) {
        // A line without pieces still takes up the height of one line of its font.
        if (line.height <= 0) line.height = fontFor(size)->lineHeight() / scaleFactor * lineSpacing;
    };
    int lastSize = 0;
    for (const TextRun& run : runs) {
        size_t start = 0;
        lastSize = run.size;
        while (start <= run.text.size()) {
            const size_t nl = run.text.find('\n', start);
            // Text up to the next line break joins the current line, so runs without a break sit
            // side by side. "a\n" gives two lines, the second empty.
            const std::string part = run.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            if (!part.empty()) {
                auto font = fontFor(run.size);
                Piece piece;
                // Rasterised in white so that the quad's colour can tint it, and a new tint needs
                // no new image.
                piece.image = font->RenderText(part, Color::White());
                piece.color = run.color;
                // Back to canvas units: an image 42 pixels wide at scale 1.5 measures 28.
                piece.width = piece.image->width / scaleFactor;
                piece.height = font->lineHeight() / scaleFactor;
                Line& line = lines_.back();
                piece.x = line.width;
                line.width += piece.width;
                line.height = std::max(line.height, piece.height * lineSpacing);
                line.pieces.push_back(std::move(piece));
            }
            if (nl == std::string::npos) break;
            finishLine(lines_.back(), run.size);
            lines_.emplace_back();
            start = nl + 1;
        }
    }
    finishLine(lines_.back(), lastSize);
}

Vector2 Text::LinesSize() const {
    Vector2 size(0.0f);
    for (const Line& l : lines_) {
        size.x = std::max(size.x, l.width);
        size.y += l.height;
    }
    return size;
}

Vector2 Text::PreferredSize(float scaleFactor) {
    Layout(scaleFactor, fontSize);
    return LinesSize();
}

int Text::DrawnFontSize(float scaleFactor) {
    RectTransform* rt = rectTransform();
    if (!resizeTextForBestFit || !rt || text_.empty()) return fontSize;
    const Rect r = rt->rect();
    std::string key = text_;
    // The rectangle and the minimum size belong in this key, as either can change which size fits.
    key += '\x1f' + fontName + '\x1f' + std::to_string(fontSize) + '\x1f' + std::to_string(resizeTextMinSize) + '\x1f' +
           std::to_string(scaleFactor) + '\x1f' + std::to_string(r.width) + 'x' + std::to_string(r.height) +
           (supportRichText ? "r" : "p") + std::to_string(lineSpacing);
    if (key == fitKey_) return fitSize_;
    // Never above fontSize when that is positive: with fontSize 8 and a minimum of 10 the limit is
    // 8, so the search is skipped and 8 is used.
    const int smallest = std::clamp(resizeTextMinSize, 1, std::max(1, fontSize));
    int size = fontSize;
    // Tries sizes downwards and takes the first that fits. The smallest is returned unmeasured:
    // from 20 with a minimum of 10, sizes 20 to 11 are tried and 10 is the fallback.
    for (; size > smallest; --size) {
        Layout(scaleFactor, size);
        const Vector2 needs = LinesSize();
        if (needs.x <= r.width && needs.y <= r.height) break;
    }
    fitKey_ = std::move(key);
    fitSize_ = size;
    return size;
}

Vector2 Text::DrawnSize(float scaleFactor) {
    Layout(scaleFactor, DrawnFontSize(scaleFactor));
    return LinesSize();
}

void Text::Populate(UiDrawContext& ctx) {
    RectTransform* rt = rectTransform();
    if (!rt || text_.empty()) return;
    Layout(ctx.scaleFactor, DrawnFontSize(ctx.scaleFactor));
    const Rect r = rt->rect();
    float total = 0;
    for (const Line& l : lines_) total += l.height;
    const int a = static_cast<int>(alignment);
    // The enum runs row by row in threes: MiddleRight is 5, giving column 2 and row 1. Reordering
    // TextAnchor would break this.
    const int column = a % 3, row = a / 3;
    // y is the top edge of the next line and moves down. A block 30 high centred on 0 starts at 15
    // and ends at -15.
    float y = row == 0 ? r.yMax() : (row == 1 ? r.center().y + total * 0.5f : r.yMin() + total);
    const Color base = DrawColor(ctx);
    for (const Line& line : lines_) {
        const float x0 = column == 0 ? r.xMin() : (column == 1 ? r.center().x - line.width * 0.5f : r.xMax() - line.width);
        for (const Piece& p : line.pieces) {
            Color c = base;
            // Markup replaces the label's colour, but the label's alpha, the tint and the
            // context's alpha still apply, so coloured runs fade with the rest.
            if (p.color) c = {p.color->r * tint.r, p.color->g * tint.g, p.color->b * tint.b, p.color->a * color_.a * tint.a * ctx.alpha};
            // Pieces of one line share its baseline region: bottom-aligned within the line.
            const Rect quad(x0 + p.x, y - line.height, p.width, p.height);
            EmitRect(ctx, quad, Vector2(0.0f), Vector2(1.0f), c, p.image);
        }
        y -= line.height;
    }
}

}  // namespace engine::ui
