/*
 * Converts numbers to and from text through from_chars and to_chars, so the locale's decimal comma
 * plays no part. Parsing trims blanks, strips one leading plus, then requires the rest to be a
 * single number in range; failure is nullopt, never a partial value. The public functions only
 * pick the type for the shared templates.
 */
#include "engine/Numbers.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace engine::Numbers {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// from_chars takes '-' but not '+'; accept one '+' when a digit or point follows it.
bool StripPlus(std::string_view& text) {
    // Blank input fails here for both parsers. "+-5" fails at the last test, because '-' is
    // neither digit nor point.
    if (text.empty()) return false;
    if (text.front() != '+') return true;
    text.remove_prefix(1);
    return !text.empty() && (IsDigit(text.front()) || text.front() == '.');
}

template <typename Int>
std::optional<Int> ParseInteger(std::string_view text) {
    text = TrimBlanks(text);
    if (!StripPlus(text)) return std::nullopt;
    Int value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
    // Checking ptr rejects trailing text: "12px" stops at 'p'. A value too large for Int sets ec
    // instead.
    if (ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

template <typename Real>
std::optional<Real> ParseReal(std::string_view text) {
    text = TrimBlanks(text);
    if (!StripPlus(text)) return std::nullopt;
    Real value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // from_chars also reads "inf" and "nan", which the isfinite test turns away.
    if (ec != std::errc{} || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

template <typename Real>
std::string FormatReal(Real value) {
    // ParseReal refuses non-finite values, so "0" keeps the output readable by it.
    if (!std::isfinite(value)) return "0";
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same value:
    // 0.1f gives "0.1".
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    if (ec != std::errc{}) return "0";
    return std::string(buffer, ptr);
}

}  // namespace

std::optional<int32_t> ParseInt(std::string_view text) { return ParseInteger<int32_t>(text); }
std::optional<int64_t> ParseInt64(std::string_view text) { return ParseInteger<int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseReal<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseReal<double>(text); }
std::string FormatFloat(float value) { return FormatReal(value); }
std::string FormatDouble(double value) { return FormatReal(value); }

}  // namespace engine::Numbers
