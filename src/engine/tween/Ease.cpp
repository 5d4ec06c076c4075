/*
 * Maps normalised time to progress with closed-form curves and keeps no state. Time is clamped
 * first, so callers may pass values slightly outside the range. In the split curves each half
 * covers half the time and half the distance, and the halves meet at 0.5.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

#include "engine/Mathf.h"

namespace engine {

namespace {

// Four parabolas of equal steepness, each shifted to its own centre and raised so that it touches
// 1 at its edges. Since n = d × d, the first arc reaches 1 at t = 1/d; the second gives 0.25 +
// 0.75 = 1 at both ends.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float EaseEvaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float PI = Mathf::PI;
    // Controls how far the Back curves overshoot: InBack at t = 0.5 is about -0.088. InOutBack
    // uses the larger s2.
    constexpr float s = 1.70158f, s2 = s * 1.525f;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * PI * 0.5f);
    case Ease::OutSine: return std::sin(t * PI * 0.5f);
    case Ease::InOutSine: return -0.5f * (std::cos(PI * t) - 1.0f);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
        const float u = t - 1.0f;
        return u * u * u + 1.0f;
    }
    case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * (1.0f - t) * (1.0f - t) * (1.0f - t);
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: {
        const float u = 1.0f - t;
        return 1.0f - u * u * u * u;
    }
    case Ease::InOutQuart: {
        if (t < 0.5f) return 8.0f * t * t * t * t;
        const float u = 1.0f - t;
        return 1.0f - 8.0f * u * u * u * u;
    }
    // The power alone would give 2^-10, about 0.001, at t = 0, so the endpoint is returned
    // explicitly.
    case Ease::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        if (t <= 0.0f || t >= 1.0f) return t;
        return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f) : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    case Ease::InBack: return t * t * ((s + 1.0f) * t - s);
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    case Ease::InOutBack: {
        if (t < 0.5f) {
            const float u = 2.0f * t;
            return 0.5f * u * u * ((s2 + 1.0f) * u - s2);
        }
        // u runs from -1 to 0 here; at -1 the bracket is -1 + 2 = 1, which joins the first half at
        // 0.5.
        const float u = 2.0f * t - 2.0f;
        return 0.5f * (u * u * ((s2 + 1.0f) * u + s2) + 2.0f);
    }
    // The same bounce with time and value both reversed.
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t)) : 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    case Ease::InElastic:
        // Without this, t = 0 would give about -0.0005. In between, the sine repeats every 0.3 of
        // t.
        if (t <= 0.0f || t >= 1.0f) return t;
        return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * (2.0f * PI / 3.0f));
    case Ease::OutElastic:
        if (t <= 0.0f || t >= 1.0f) return t;
        return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * PI / 3.0f)) + 1.0f;
    }
    // Reached only by a value that is not an enumerator, which then behaves as Linear.
    return t;
}

}  // namespace engine
