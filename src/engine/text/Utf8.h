#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

/// Code points of a UTF-8 text; malformed bytes decode to U+FFFD, one per byte.
std::vector<char32_t> Decode(std::string_view text);
/// UTF-8 bytes of one code point (invalid code points give U+FFFD).
std::string Encode(char32_t cp);
std::string Encode(const std::vector<char32_t>& cps);
/// The text with malformed sequences replaced by U+FFFD (valid input comes back unchanged).
std::string Sanitize(std::string_view text);

}  // namespace engine::utf8
