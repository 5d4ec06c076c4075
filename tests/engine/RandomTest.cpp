#include "engine/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

using engine::Random;

namespace {

std::vector<uint64_t> Draws(Random& random, int n) {
    std::vector<uint64_t> out;
    for (int i = 0; i < n; ++i) out.push_back(random.NextU64());
    return out;
}

TEST(RandomTest, SequenceIsFixedForASeed) {
    // Pinned so replays and seeded levels match on every platform and build.
    Random random(1);
    EXPECT_EQ(Draws(random, 3), (std::vector<uint64_t>{0xB3F2AF6D0FC710C5ull, 0x853B559647364CEAull,
                                                         0x92F89756082A4514ull}));

    Random again(1);
    random.Seed(1);
    EXPECT_EQ(Draws(random, 100), Draws(again, 100));

    Random other(2);
    random.Seed(1);
    EXPECT_NE(Draws(random, 4), Draws(other, 4));
}

TEST(RandomTest, IntRangeExcludesTheUpperBound) {
    const struct {
        int min;
        int max;
    } ranges[] = {{0, 2}, {-3, 3}, {10, 11}, {INT_MIN, INT_MIN + 4}, {INT_MAX - 4, INT_MAX}};
    Random random(7);
    for (const auto& r : ranges) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = random.Range(r.min, r.max);
            ASSERT_GE(v, r.min);
            ASSERT_LT(v, r.max);
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(r.max - r.min)) << r.min << ".." << r.max;
    }
}

TEST(RandomTest, IntRangeSpanningEverything) {
    Random random(11);
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 1000; ++i) {
        const int v = random.Range(INT_MIN, INT_MAX);
        ASSERT_NE(v, INT_MAX);
        sawNegative |= v < 0;
        sawPositive |= v > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(RandomTest, EmptyIntRangeGivesMin) {
    Random random(3);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, -5), 5);
}

TEST(RandomTest, WideIntRangeHasNoModuloBias) {
    // 3 * 2^30 values: reducing a 32-bit draw by modulo would give the lowest third half of
    // all draws instead of a third.
    Random random(5);
    const int lowestThirdEnd = INT_MIN + (1 << 30);
    int inLowestThird = 0;
    const int n = 30000;
    for (int i = 0; i < n; ++i) inLowestThird += random.Range(INT_MIN, 1 << 30) < lowestThirdEnd ? 1 : 0;
    EXPECT_NEAR(inLowestThird, n / 3, n / 100);
}

TEST(RandomTest, FloatDrawsStayInsideTheirBounds) {
    Random random(9);
    for (int i = 0; i < 10000; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const float r = random.Range(-0.1f, 0.7f);
        ASSERT_GE(r, -0.1f);
        ASSERT_LE(r, 0.7f);
        const float reversed = random.Range(2.0f, -2.0f);
        ASSERT_GE(reversed, -2.0f);
        ASSERT_LE(reversed, 2.0f);
    }
}

TEST(RandomTest, FloatRangeReachesBothBounds) {
    // Seeds whose first draw is the top and the bottom of the 24-bit grid.
    constexpr uint64_t kTopSeed = 8280086;
    constexpr uint64_t kBottomSeed = 15115159;
    EXPECT_EQ(Random(kTopSeed).Value(), 1.0f);
    EXPECT_EQ(Random(kBottomSeed).Value(), 0.0f);
    EXPECT_EQ(Random(kTopSeed).Range(-0.1f, 0.7f), 0.7f);
    EXPECT_EQ(Random(kBottomSeed).Range(-0.1f, 0.7f), -0.1f);
}

TEST(RandomTest, GlobalSourceIsSharedAndFollowsItsSeed) {
    // Seeding the global source sets the sequence every caller draws from: draws taken through
    // separate calls continue one sequence, the one a fresh source with that seed gives.
    Random::Global().Seed(42);
    Random fresh(42);
    const std::vector<uint64_t> expected = Draws(fresh, 4);
    std::vector<uint64_t> drawn;
    for (int i = 0; i < 4; ++i) drawn.push_back(Random::Global().NextU64());
    EXPECT_EQ(drawn, expected);

    Random::Global().Seed(42);
    EXPECT_EQ(Random::Global().NextU64(), expected[0]);
}

}  // namespace
