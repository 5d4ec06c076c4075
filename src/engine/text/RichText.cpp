/*
 * Splits marked-up text into runs of equal style in a single left-to-right pass. The parser holds
 * a current style and one stack per tag kind: an opening tag saves the style and changes one
 * field, and its closing tag restores just that field. A tag it cannot accept goes down the same
 * path as plain text, so no input makes parsing fail. Stripping reuses the parser and so agrees
 * with it on what counts as markup.
 */
#include "engine/text/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Default values mean that no tag is in force, leaving the choice to the widget.
struct Style {
    std::optional<Color> color;
    bool bold = false;
    int size = 0;
};

}  // namespace

std::optional<Color> ParseMarkupColor(std::string_view v) {
    // The size check keeps a lone quote, which is both front and back, from being cut as a pair.
    if (!v.empty() && v.front() == '"' && v.back() == '"' && v.size() >= 2) v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        if (v.size() != 7 && v.size() != 9) return std::nullopt;
        // Alpha starts at 255 for the six-digit form, which never writes the fourth byte.
        uint8_t bytes[4] = {0, 0, 0, 255};
        // Each step reads the two digits after offset i, past the '#': "#FF8000" gives 255, 128, 0
        // at i = 0, 2 and 4.
        for (size_t i = 0; i + 1 < v.size(); i += 2) {
            const int hi = HexDigit(v[i + 1]), lo = i + 2 < v.size() ? HexDigit(v[i + 2]) : -1;
            if (hi < 0 || lo < 0) return std::nullopt;
            bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
        }
        return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    }
    std::string name(v);
    // Names match in any letter case. The unsigned char parameter matters because tolower is
    // undefined for negative values other than EOF.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    struct Named {
        const char* name;
        Color color;
    };
    static const Named kNames[] = {
        {"black", Color::FromBytes(0, 0, 0)},        {"blue", Color::FromBytes(0, 0, 255)},
        {"cyan", Color::FromBytes(0, 255, 255)},     {"gray", Color::FromBytes(128, 128, 128)},
        {"grey", Color::FromBytes(128, 128, 128)},   {"green", Color::FromBytes(0, 128, 0)},
        {"magenta", Color::FromBytes(255, 0, 255)},  {"orange", Color::FromBytes(255, 165, 0)},
        {"purple", Color::FromBytes(128, 0, 128)},   {"red", Color::FromBytes(255, 0, 0)},
        {"white", Color::FromBytes(255, 255, 255)},  {"yellow", Color::FromBytes(255, 255, 0)},
    };
    for (const auto& n : kNames)
        if (name == n.name) return n.color;
    return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view s) {
    std::vector<TextRun> runs;
    // Separate stacks let tags overlap without strict nesting: in <b><color=red>x</b>y</color>,
    // the "y" is still red but no longer bold.
    std::vector<Style> colorStack, boldStack, sizeStack;
    Style cur;
    const auto append = [&](std::string_view text) {
        if (text.empty()) return;
        // Merging also rejoins literal text that the loop hands over in pieces, and "a<b></b>b"
        // becomes the single run "ab".
        if (!runs.empty() && runs.back().color == cur.color && runs.back().bold == cur.bold && runs.back().size == cur.size) {
            runs.back().text += text;
            return;
        }
        runs.push_back({std::string(text), cur.color, cur.bold, cur.size});
    };
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '<') {
            const size_t close = s.find('>', i + 1);
            if (close != std::string_view::npos) {
                const std::string_view tag = s.substr(i + 1, close - i - 1);
                bool handled = true;
                // Tag names are compared exactly, so <B> stays in the text.
                if (tag.starts_with("color=")) {
                    if (auto c = ParseMarkupColor(tag.substr(6))) {
                        colorStack.push_back(cur);
                        cur.color = c;
                    } else {
                        handled = false;
                    }
                } else if (tag == "/color" && !colorStack.empty()) {
                    cur.color = colorStack.back().color;
                    colorStack.pop_back();
                } else if (tag == "b") {
                    boldStack.push_back(cur);
                    cur.bold = true;
                } else if (tag == "/b" && !boldStack.empty()) {
                    cur.bold = boldStack.back().bold;
                    boldStack.pop_back();
                } else if (tag.starts_with("size=")) {
                    int n = 0;
                    const std::string_view num = tag.substr(5);
                    auto [ptr, ec] = std::from_chars(num.data(), num.data() + num.size(), n);
                    // The whole value must be a positive number that fits an int: "12px", "0" and
                    // an overflowing value are all refused.
                    if (ec == std::errc() && ptr == num.data() + num.size() && n > 0) {
                        sizeStack.push_back(cur);
                        cur.size = n;
                    } else {
                        handled = false;
                    }
                } else if (tag == "/size" && !sizeStack.empty()) {
                    cur.size = sizeStack.back().size;
                    sizeStack.pop_back();
                } else {
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Searching from i + 1 takes in a rejected '<' and so guarantees progress. It stops at the
        // next '<', so in "a < b <b>c</b>" the first bracket becomes text and the real tag is
        // still recognised.
        const size_t next = s.find('<', i + 1);
        const size_t end = next == std::string_view::npos ? s.size() : next;
        append(s.substr(i, end - i));
        i = end;
    }
    // Tags left open need no closing step; their style simply lasts to the end of the text.
    return runs;
}

std::string StripRichText(std::string_view markup) {
    std::string out;
    for (const auto& r : ParseRichText(markup)) out += r.text;
    return out;
}

}  // namespace engine
