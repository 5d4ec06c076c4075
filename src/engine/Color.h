/*
 * A plain RGBA value whose factories and comparison work in constant expressions; only Lerp is
 * limited to run time.
 */
#pragma once
#include <cstdint>

namespace engine {

/// Linear RGBA colour with components in 0..1.
struct Color {
    // A default colour is opaque white, not transparent black.
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    constexpr Color() = default;
    // Components are stored as given, without clamping to 0..1.
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    /// From 0..255 components.
    static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        // Dividing by a float avoids integer division: 128 becomes about 0.502 and 255 exactly 1.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    /// Component-wise a + (b - a) * clamp01(t).
    static Color Lerp(const Color& a, const Color& b, float t) {
        // Values of t outside 0..1 stop at an end colour: 1.5 acts as 1.
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    // Compares floats exactly, so colours that differ only by rounding are unequal.
    constexpr bool operator==(const Color&) const = default;
};

}  // namespace engine
