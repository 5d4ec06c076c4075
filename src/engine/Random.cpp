/*
 * Expands one 64-bit seed into the generator's four state words and turns its 64-bit outputs into
 * integer and float draws. The draws of an instance share that state, so the same seed gives the
 * same results only while the calls come in the same order. An integer draw may take more than one
 * output, and an empty integer range takes none.
 */
#include "engine/Random.h"

#include <algorithm>

namespace engine {
namespace {

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr uint64_t RotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::Seed(uint64_t seed) {
    seed_ = seed;
    uint64_t x = seed;
    // SplitMix64 moves x on at each call, so the four words differ. Even seed 0 therefore avoids
    // an all-zero state, from which the generator would return 0 forever.
    for (uint64_t& word : state_) word = SplitMix64(x);
}

// xoshiro256**
uint64_t Random::NextU64() {
    const uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 45);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Subtracting in 64 bits keeps the widest range, INT_MIN to INT_MAX, from overflowing; its
    // span 4294967295 still fits.
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    // Multiply-and-shift with rejection of the few low products that would favour some results.
    uint64_t product = (NextU64() >> 32) * span;
    auto low = static_cast<uint32_t>(product);
    if (low < span) {
        // This is 2^32 mod span, by unsigned wrap-around. For span 6 it is 4, so low words 0 to 3
        // are drawn again.
        const uint32_t threshold = static_cast<uint32_t>(-span) % span;
        while (low < threshold) {
            product = (NextU64() >> 32) * span;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(product >> 32));
}

float Random::Value() {
    constexpr float kTop = 16777215.0f;  // 2^24 - 1: both 0 and 1 are reachable
    return static_cast<float>(NextU64() >> 40) / kTop;
}

float Random::Range(float min, float max) {
    const float t = Value();
    // The lerp at t = 1 can round to a neighbour of max, so max is returned itself.
    if (t >= 1.0f) return max;
    const float v = min + (max - min) * t;
    // Rounding in the lerp must not step outside the bounds.
    return std::clamp(v, std::min(min, max), std::max(min, max));
}

Random& Random::Global() {
    static Random global;
    return global;
}

Random& Random::Presentation() {
    static Random presentation(2);
    return presentation;
}

}  // namespace engine
