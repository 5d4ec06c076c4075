/*
 * Reads an event parameter as text or as a whole number. AsInt returns a stored int directly and
 * parses the ToText result of anything else.
 */
#include "core/EventArg.h"

#include <charconv>

#include "engine/Numbers.h"

namespace tumble {

std::string EventArg::ToText() const {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(int v) const { return std::to_string(v); }
        std::string operator()(float v) const { return engine::Numbers::FormatFloat(v); }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{}, value_);
}

std::optional<int> EventArg::AsInt() const {
    if (const int* v = std::get_if<int>(&value_)) return *v;
    const std::string text = ToText();
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars takes a minus sign but no plus, so "+7" is read from the 7.
    if (first != last && *first == '+') ++first;
    int out = 0;
    const auto [ptr, ec] = std::from_chars(first, last, out);
    // The whole text must be used up: "12a" stops early and "99999999999" overflows an int, so
    // both give nullopt.
    if (ec != std::errc() || ptr != last || first == last) return std::nullopt;
    return out;
}

}  // namespace tumble
