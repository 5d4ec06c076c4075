/*
 * Checks the smoothing helpers on short lists whose results can be worked out by hand. The kernel
 * functions put the new sample at the front, cut the tail to the kernel's length and return a
 * weighted mean, divided by the sum of the weights in use. The plain buffer functions keep the
 * newest value at the back instead, so a list filled by one family reads backwards to the other.
 */
#include <gtest/gtest.h>

#include <vector>

#include "characters/Smoothing.h"

using tumble::Smoothing;

// The weights are 0.4, 0.3, 0.2 and 0.1, newest first. Four threes followed by a 7 give 0.4 * 7 +
// 0.6 * 3 = 4.6. A shorter history divides by the weights it uses, 0.7 for two entries.
TEST(Smoothing, KernelStepCases) {
    struct Case {
        const char* what;
        std::vector<float> history;
        float sample;
        float expected;
        size_t length;
    };
    const Case cases[] = {
        {"empty history returns the sample", {}, 5.0f, 5.0f, 1},
        {"two entries use the first two weights", {2.0f}, 1.0f, (0.4f * 1.0f + 0.3f * 2.0f) / 0.7f, 2},
        {"filled with 3 then 7", {3.0f, 3.0f, 3.0f, 3.0f}, 7.0f, 4.6f, 4},
        {"a full history drops its oldest", {1.0f, 2.0f, 3.0f, 4.0f}, 0.0f, 0.3f * 1 + 0.2f * 2 + 0.1f * 3, 4},
        // Histories longer than the kernel are cut so every entry has a weight.
        {"an over-long history is trimmed", std::vector<float>(10, 1.0f), 1.0f, 1.0f, 4},
        {"an over-long history keeps its newest", {2.0f, 2.0f, 2.0f, 2.0f, 9.0f, 9.0f}, 2.0f, 2.0f, 4},
    };
    for (const Case& c : cases) {
        // SmoothValue changes the list it is given, so it works on a copy of the case.
        std::vector<float> list = c.history;
        EXPECT_NEAR(Smoothing::SmoothValue(list, c.sample), c.expected, 1e-5f) << c.what;
        EXPECT_EQ(list.size(), c.length) << c.what;
        EXPECT_EQ(list.front(), c.sample) << c.what;
    }
}

TEST(Smoothing, FiveCallsKeepFourNewestFirst) {
    std::vector<float> list;
    for (float v : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f}) Smoothing::SmoothValue(list, v);
    EXPECT_EQ(list, (std::vector<float>{5.0f, 4.0f, 3.0f, 2.0f}));
}

TEST(Smoothing, BigKernelWeighsTheTenthNewestMost) {
    EXPECT_EQ(Smoothing::smoothingKernelBig[0], 900.0f);
    EXPECT_EQ(Smoothing::smoothingKernelBig[9], 4410.0f);
    EXPECT_EQ(Smoothing::smoothingKernelBig[29], 30.0f);
    std::vector<float> list;
    // With 30 zeros in the list, the mean is just the spike's weight over the kernel's total: 900
    // parts for a fresh spike, 4410 for one at index 9.
    Smoothing::FillValueBig(list, 0.0f);
    EXPECT_EQ(list.size(), 30u);
    // A spike that has travelled to index 9 moves the mean more than a fresh one.
    std::vector<float> fresh = list;
    const float atNewest = Smoothing::SmoothValueBig(fresh, 1.0f);
    float atTenth = 0.0f;
    // The spike enters on the first pass, and nine zeros then push it to index 9.
    for (int i = 0; i < 10; ++i) atTenth = Smoothing::SmoothValueBig(list, i == 0 ? 1.0f : 0.0f);
    EXPECT_GT(atTenth, atNewest);
}

// Each component is smoothed by itself. For y, a history of 0 and a sample of 7 give 2.8 / 0.7 =
// 4.
TEST(Smoothing, VectorKernelStep) {
    std::vector<engine::Vector3> list;
    Smoothing::SmoothValue(list, engine::Vector3(3.0f, 0.0f, -3.0f));
    const engine::Vector3 r = Smoothing::SmoothValue(list, engine::Vector3(1.0f, 7.0f, 0.0f));
    EXPECT_NEAR(r.x, (0.4f * 1 + 0.3f * 3) / 0.7f, 1e-5f);
    EXPECT_NEAR(r.y, 0.4f * 7 / 0.7f, 1e-5f);
    EXPECT_NEAR(r.z, -0.9f / 0.7f, 1e-5f);
}

TEST(Smoothing, FillCounts) {
    std::vector<float> list{1.0f};
    // A negative count leaves the list empty, and the old entry goes too: filling replaces, it
    // does not append.
    Smoothing::FillValue(list, 2.0f, -3);
    EXPECT_TRUE(list.empty());
    Smoothing::FillValueMid(list, 2.0f);
    EXPECT_EQ(list, std::vector<float>(10, 2.0f));
}

TEST(Smoothing, PlainBufferCases) {
    std::vector<float> list{1, 2, 3, 4, 5};
    // Values are dropped from the front until the limit holds, even when the list started out
    // longer than the limit.
    Smoothing::PushValue(list, 9.0f, 3);
    EXPECT_EQ(list, (std::vector<float>{4, 5, 9}));
    Smoothing::PushValue(list, 7.0f, 1);
    EXPECT_EQ(list, (std::vector<float>{7}));

    // Average skips the newest `delay` values and takes up to `take` before them: delay 1, take 2
    // skips the 4 and averages 2 and 3 to 2.5. A delay past the start falls back to the oldest
    // value, and a take of zero or less gives 0.
    struct Case {
        int delay, take;
        float expected;
    };
    const std::vector<float> four{1, 2, 3, 4};
    for (const Case& c : {Case{0, 2, 3.5f}, Case{1, 2, 2.5f}, Case{4, 2, 1.0f}, Case{9, 2, 1.0f}, Case{0, 10, 2.5f},
                          Case{0, 0, 0.0f}, Case{1, -2, 0.0f}})
        EXPECT_FLOAT_EQ(Smoothing::Average(four, c.delay, c.take), c.expected) << c.delay << "/" << c.take;
    EXPECT_EQ(Smoothing::Average({}, 0, 3), 0.0f);

    std::vector<float> three{1, 2, 3};
    // Unpush removes from the back, the newest end. A count of 0 changes nothing, and one larger
    // than the list empties it.
    Smoothing::Unpush(three, 0);
    EXPECT_EQ(three.size(), 3u);
    Smoothing::Unpush(three, 1);
    EXPECT_EQ(three, (std::vector<float>{1, 2}));
    Smoothing::Unpush(three, 10);
    EXPECT_TRUE(three.empty());
}
