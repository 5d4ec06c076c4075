#pragma once
#include <optional>
#include <string>
#include <variant>

namespace tumble {

/// An untyped event parameter: nothing, an integer, a decimal or a text. Listeners read it
/// through its text, so any value whose text is an integer serves as one.
class EventArg {
public:
    EventArg() = default;
    EventArg(int v) : value_(v) {}            // NOLINT: implicit, so callers pass plain values
    EventArg(float v) : value_(v) {}          // NOLINT
    EventArg(std::string v) : value_(std::move(v)) {}  // NOLINT
    EventArg(const char* v) : value_(std::string(v ? v : "")) {}  // NOLINT

    bool IsNone() const { return std::holds_alternative<std::monostate>(value_); }
    /// "" for none; decimal text for an integer; shortest round-trip text for a decimal.
    std::string ToText() const;
    /// The whole number its text reads as (an optional leading '+', nothing after the digits);
    /// nullopt for any other text. An integer is given as it is, without going through text.
    std::optional<int> AsInt() const;

private:
    std::variant<std::monostate, int, float, std::string> value_;
};

}  // namespace tumble
