#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Number parsing and formatting with the conventions the game's data was written for.
/// Parsing never depends on the C locale.
namespace Numbers {

/// Decimal 32-bit integer; leading and trailing blanks allowed; a sign allowed;
/// anything else ("1.5", "", "12a", overflow) gives nullopt.
std::optional<int32_t> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
/// Decimal float with '.' as the point, optional exponent; blanks around allowed.
/// "nan"/"inf" are rejected. Out-of-range values give nullopt.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

/// Shortest text that reads back to the same float/double, '.' as the point,
/// no trailing ".0" for whole values ("3", "0.1", "1E+20" style exponents as "1e+20").
/// NaN and infinities give "0": they have no place in saved data, the caller checks first
/// when it needs to tell them apart.
std::string FormatFloat(float value);
std::string FormatDouble(double value);

}  // namespace Numbers
}  // namespace engine
