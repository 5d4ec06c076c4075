#include <chrono>

#include <gtest/gtest.h>

#include "engine/FramePacer.h"

namespace {

using engine::FramePacer;
using Clock = FramePacer::Clock;
using std::chrono::microseconds;

// At 60 frames a second the deadlines keep a steady cadence of 16667 us while the loop keeps up,
// a frame that ran long but within a frame does not shift it, and a loop more than a frame late
// starts again from now instead of running frames back to back.
TEST(FramePacer, DeadlinesKeepTheCadenceAndRestartItWhenAFrameIsLost) {
    const Clock::time_point t0 = Clock::time_point{} + std::chrono::seconds(100);
    const microseconds period(16667);
    const struct {
        const char* what;
        Clock::time_point previous;
        Clock::time_point now;
        Clock::time_point expected;
    } cases[] = {
        {"the first frame ends when it ends", Clock::time_point{}, t0, t0},
        {"a quick frame waits for its deadline", t0, t0 + microseconds(3000), t0 + period},
        {"a slow frame inside its period keeps the cadence", t0, t0 + microseconds(20000), t0 + period},
        {"more than a frame late starts again from now", t0, t0 + microseconds(40000), t0 + microseconds(40000)},
    };
    for (const auto& c : cases) {
        const auto got = FramePacer::NextDeadline(c.previous, c.now, 60);
        const double offBy = std::chrono::duration<double, std::micro>(got - c.expected).count();
        EXPECT_NEAR(offBy, 0.0, 1.0) << c.what;
    }
}

}  // namespace
