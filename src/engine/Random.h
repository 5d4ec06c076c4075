#pragma once
#include <cstdint>

namespace engine {

/// Seeded random source with our conventions: an integer draw excludes its upper bound,
/// a float draw includes both bounds. Deterministic for a seed on every platform
/// (own generator, no std distributions).
class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    /// The value of the last Seed call (or of the construction).
    uint64_t LastSeed() const { return seed_; }
    /// [min, max) ; returns min when max <= min.
    int Range(int min, int max);
    /// [min, max] inclusive.
    float Range(float min, float max);
    /// [0, 1] inclusive.
    float Value();
    uint64_t NextU64();

    /// The process-wide source the game draws from. Starts from the default seed (1) until
    /// someone calls Seed on it.
    static Random& Global();
    /// The source for what is only shown: loading tips, the menu's walking figure, camera shakes,
    /// whether an advert follows the result screen. Kept apart from Global so that showing more
    /// or less never moves what a seeded match draws. Starts from its own default seed.
    static Random& Presentation();

private:
    uint64_t state_[4];
    uint64_t seed_ = 1;
};

}  // namespace engine
