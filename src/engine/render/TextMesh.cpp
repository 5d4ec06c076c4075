/*
 * Turns a string into one white bitmap and works out the flat quad that shows it. LocalQuad asks
 * Picture, which runs Rebuild; that rasterises line by line, stacks the lines into one image and
 * keeps it until a key built from its inputs changes. Pixel size and world size are separate: font
 * size and character size scale only the quad.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>
#include <vector>

#include "engine/text/Font.h"

namespace engine {
namespace {
constexpr int kRasterPixels = 64;  // glyph height used for the picture; crisp at phone sizes
}

void TextMesh::Rebuild() {
    // Colour, font size and character size are left out because none of them changes a pixel here.
    const std::string key = text + '\x1f' + font + '\x1f' + std::to_string(static_cast<int>(alignment)) + '\x1f' +
                            std::to_string(lineSpacing);
    if (key == builtKey_ && (picture_ || text.empty())) return;
    builtKey_ = key;
    picture_.reset();
    if (text.empty()) return;
    auto f = Font::Get(font, kRasterPixels);
    std::vector<std::shared_ptr<Image>> lines;
    size_t start = 0;
    // The <= lets a trailing newline add a last empty line: "a\n" gives "a" and "", matching the
    // newline count plus one in LocalQuad.
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        lines.push_back(f->RenderText(line, Color::White()));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // Zero or negative spacing still leaves one pixel row per line.
    const int lineH = std::max(1, static_cast<int>(static_cast<float>(f->lineHeight()) * lineSpacing));
    int width = 1;
    for (auto& l : lines) width = std::max(width, l ? l->width : 0);
    const int height = std::max(1, lineH * static_cast<int>(lines.size()));
    auto img = std::make_shared<Image>(width, height, Color::Clear());
    img->rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    for (size_t i = 0; i < lines.size(); ++i) {
        const Image* l = lines[i].get();
        // A blank line copies nothing but keeps its slot, since y0 comes from the index.
        if (!l || l->width == 0) continue;
        // With a 100 px picture and a 40 px line, x0 is 0, 60 or 30 for left, right or centre.
        const int x0 = alignment == TextAlignment::Left ? 0
                       : alignment == TextAlignment::Right ? width - l->width
                                                           : (width - l->width) / 2;
        const int y0 = static_cast<int>(i) * lineH;
        for (int y = 0; y < l->height && y0 + y < height; ++y)
            for (int x = 0; x < l->width; ++x) {
                const size_t s = (static_cast<size_t>(y) * static_cast<size_t>(l->width) + static_cast<size_t>(x)) * 4;
                const size_t d = (static_cast<size_t>(y0 + y) * static_cast<size_t>(width) + static_cast<size_t>(x0 + x)) * 4;
                for (int k = 0; k < 4; ++k) img->rgba[d + static_cast<size_t>(k)] = l->rgba[s + static_cast<size_t>(k)];
            }
    }
    img->name = "TextMesh";
    img->Touch();
    picture_ = img;
}

std::shared_ptr<Image> TextMesh::Picture() {
    Rebuild();
    return picture_;
}

void TextMesh::LocalQuad(Vector3 corners[4]) {
    for (int i = 0; i < 4; ++i) corners[i] = Vector3(0.0f);
    auto pic = Picture();
    if (!pic || pic->height == 0) return;
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    // With the defaults a line is 1 × 13 / 10 = 1.3 high, so two lines make 2.6.
    const float lineWorld = characterSize * static_cast<float>(fontSize > 0 ? fontSize : 13) / 10.0f;
    const float h = lineWorld * static_cast<float>(lines);
    const float w = h * static_cast<float>(pic->width) / static_cast<float>(pic->height);
    // Relies on TextAnchor's declared order, three columns per row: MiddleRight is 5, so col 2 and
    // row 1 put the left edge at -w and the top at h / 2.
    const int a = static_cast<int>(anchor);
    const int col = a % 3, row = a / 3;
    const float left = col == 0 ? 0.0f : col == 1 ? -w * 0.5f : -w;
    const float top = row == 0 ? 0.0f : row == 1 ? h * 0.5f : h;
    // Seen from -z looking along +z, +x is to the right.
    corners[0] = Vector3(left, top, offsetZ);
    corners[1] = Vector3(left + w, top, offsetZ);
    corners[2] = Vector3(left + w, top - h, offsetZ);
    corners[3] = Vector3(left, top - h, offsetZ);
}

}  // namespace engine
