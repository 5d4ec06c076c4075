#pragma once
#include <algorithm>

#include "engine/Color.h"

namespace engine {

/// Factors of the colour adjustment post effect; 1 leaves the image unchanged.
struct ColorAdjust {
    float brightness = 1.0f;  ///< multiplies the colour
    float saturation = 1.0f;  ///< 0 grey .. 1 unchanged .. >1 more vivid (around the luminance)
    float contrast = 1.0f;    ///< 0 flat mid grey .. 1 unchanged .. >1 harder (around 0.5)
};

/// The CPU twin of the GL colour-adjust shader (same formula), alpha kept; result clamped 0..1.
inline Color ApplyColorAdjust(Color c, const ColorAdjust& p) {
    auto apply = [&](float v, float lum) {
        v *= p.brightness;
        v = lum * p.brightness + (v - lum * p.brightness) * p.saturation;
        v = 0.5f + (v - 0.5f) * p.contrast;
        return std::clamp(v, 0.0f, 1.0f);
    };
    const float lum = 0.2125f * c.r + 0.7154f * c.g + 0.0721f * c.b;
    return Color(apply(c.r, lum), apply(c.g, lum), apply(c.b, lum), c.a);
}

}  // namespace engine
