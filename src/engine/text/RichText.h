#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"

namespace engine {

/// One stretch of text with the same style, as the markup leaves it.
struct TextRun {
    std::string text;            ///< UTF-8; may contain '\n'
    std::optional<Color> color;  ///< empty: the widget's colour
    bool bold = false;
    int size = 0;                ///< pixel size in canvas units; 0: the widget's size
    bool operator==(const TextRun&) const = default;
};

/// The interface's rich-text markup: <color=#RRGGBB>, <color=#RRGGBBAA> or <color=name>
/// (black, blue, cyan, gray, grey, green, magenta, orange, purple, red, white, yellow) …
/// </color>, <b> … </b>, <size=n> … </size>, nested. Tags that do not parse, and closing tags
/// without an opening one, stay as literal text. Adjacent runs with the same style are merged.
std::vector<TextRun> ParseRichText(std::string_view markup);
/// "#RRGGBB", "#RRGGBBAA" or a colour name; empty when it does not parse.
std::optional<Color> ParseMarkupColor(std::string_view value);
/// The text without markup.
std::string StripRichText(std::string_view markup);

}  // namespace engine
