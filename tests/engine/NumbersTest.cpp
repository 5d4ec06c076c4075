/*
 * Checks number parsing and formatting as a pair. Parsing must take the whole text apart from
 * surrounding whitespace, and it answers nullopt for anything malformed, out of range or not
 * finite. Formatting must give the shortest text that reads back as the same value, and the last
 * test drives both directions with random bit patterns.
 */
#include "engine/Numbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "engine/Random.h"

using engine::Numbers::FormatDouble;
using engine::Numbers::FormatFloat;
using engine::Numbers::ParseDouble;
using engine::Numbers::ParseFloat;
using engine::Numbers::ParseInt;
using engine::Numbers::ParseInt64;

namespace {

// An expected nullopt means the text must be refused, as opposed to being read as 0.
struct IntCase {
    const char* text;
    std::optional<int32_t> expected;
};

// The limits sit next to values one past them, so overflow must be refused rather than wrapped or
// clamped. One sign at most is allowed, and trailing characters spoil the whole text instead of
// ending the number early.
TEST(NumbersTest, ParseIntTable) {
    const IntCase cases[] = {
        {"42", 42},
        {"-7", -7},
        {"+13", 13},
        {"  9 \t", 9},
        {"\r\n5\n", 5},
        {"007", 7},
        {"2147483647", std::numeric_limits<int32_t>::max()},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"", std::nullopt},
        {" \t ", std::nullopt},
        {"1.5", std::nullopt},
        {"12a", std::nullopt},
        {"a12", std::nullopt},
        {"1 2", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"--1", std::nullopt},
        {"0x10", std::nullopt},
        {"1e3", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseInt(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(NumbersTest, ParseInt64Limits) {
    EXPECT_EQ(ParseInt64(" 9223372036854775807 "), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(ParseInt64("-9223372036854775808"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(ParseInt64("9223372036854775808"), std::nullopt);
    // This is 2 to the 32nd, which would come out as 0 if the value passed through 32 bits.
    EXPECT_EQ(ParseInt64("4294967296"), int64_t{4294967296});
    EXPECT_EQ(ParseInt64("1.0"), std::nullopt);
}

struct FloatCase {
    const char* text;
    std::optional<float> expected;
};

// Values are compared exactly, with no tolerance. "1e50" is well formed but beyond the range of a
// float, so it is refused instead of becoming infinity.
TEST(NumbersTest, ParseFloatTable) {
    const FloatCase cases[] = {
        {"1.5", 1.5f},
        {" -0.25\t", -0.25f},
        {"+2.5", 2.5f},
        {"3", 3.0f},
        {".5", 0.5f},
        {"1e3", 1000.0f},
        {"1.25E-2", 0.0125f},
        {"\n7.75\r\n", 7.75f},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"nan", std::nullopt},
        {"NaN", std::nullopt},
        {"inf", std::nullopt},
        {"-infinity", std::nullopt},
        {"1,5", std::nullopt},
        {"1.5f", std::nullopt},
        {"1e", std::nullopt},
        {"0x1p3", std::nullopt},
        {"1e50", std::nullopt},
        {"abc", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseFloat(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(NumbersTest, ParseDoubleKeepsFullPrecision) {
    EXPECT_EQ(ParseDouble(" 0.1 "), 0.1);
    EXPECT_EQ(ParseDouble("1e300"), 1e300);
    EXPECT_EQ(ParseDouble("1e400"), std::nullopt);
    EXPECT_EQ(ParseDouble("inf"), std::nullopt);
}

TEST(NumbersTest, FormatIsShortest) {
    const std::pair<float, const char*> floats[] = {
        {0.1f, "0.1"}, {3.0f, "3"}, {-2.5f, "-2.5"}, {0.0f, "0"}, {1e20f, "1e+20"}, {100.0f, "100"}, {0.3f, "0.3"},
    };
    for (const auto& [value, text] : floats) EXPECT_EQ(FormatFloat(value), text);

    const std::pair<double, const char*> doubles[] = {{12.25, "12.25"}, {0.1, "0.1"}, {3.0, "3"}, {1e-7, "1e-07"}};
    for (const auto& [value, text] : doubles) EXPECT_EQ(FormatDouble(value), text);
}

// The parsers refuse "nan" and "inf", so writing "0" keeps the output readable by them, at the
// cost of the original value.
TEST(NumbersTest, NonFiniteFormatsAsZero) {
    EXPECT_EQ(FormatFloat(std::numeric_limits<float>::quiet_NaN()), "0");
    EXPECT_EQ(FormatFloat(-std::numeric_limits<float>::infinity()), "0");
    EXPECT_EQ(FormatDouble(std::numeric_limits<double>::infinity()), "0");
}

TEST(NumbersTest, FormatReadsBackBitExact) {
    // Random bit patterns cover normals, subnormals and long mantissas alike.
    engine::Random random(2024);
    int checked = 0;
    for (int i = 0; i < 20000; ++i) {
        const uint64_t bits = random.NextU64();
        // The float takes the low 32 bits and the double all 64, so one draw serves both checks.
        const float f = std::bit_cast<float>(static_cast<uint32_t>(bits));
        const double d = std::bit_cast<double>(bits);
        if (std::isfinite(f)) {
            const auto back = ParseFloat(FormatFloat(f));
            ASSERT_TRUE(back.has_value()) << FormatFloat(f);
            // Bits are compared because == would let a lost minus sign on zero pass.
            ASSERT_EQ(std::bit_cast<uint32_t>(*back), std::bit_cast<uint32_t>(f)) << FormatFloat(f);
            ++checked;
        }
        if (std::isfinite(d)) {
            const auto back = ParseDouble(FormatDouble(d));
            ASSERT_TRUE(back.has_value()) << FormatDouble(d);
            ASSERT_EQ(std::bit_cast<uint64_t>(*back), bits) << FormatDouble(d);
        }
    }
    // About 1 float pattern in 256 is infinite or NaN, so some 78 of 20000 are skipped; the bound
    // shows that the loop did test nearly all of them.
    EXPECT_GT(checked, 19000);
}

}  // namespace
