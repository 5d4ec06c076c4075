#pragma once
#include <chrono>

namespace engine {

/// Paces a windowed frame loop to a frame rate: the thread sleeps until the frame's deadline, it
/// never spins. The deadlines keep a steady cadence while the loop keeps up; a loop that falls
/// more than a frame behind starts the cadence again from now instead of rushing to catch up.
/// One pacer per loop; main thread only.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    /// The moment the frame that is ending at `now` may end, given the deadline of the frame
    /// before (`previous`, the clock's epoch for none). `framesPerSecond` must be above 0.
    static Clock::time_point NextDeadline(Clock::time_point previous, Clock::time_point now, int framesPerSecond);

    /// Sleeps until the current frame's deadline at `framesPerSecond`; returns at once (and
    /// forgets the cadence) for 0 or less.
    void Wait(int framesPerSecond);

private:
    Clock::time_point deadline_{};
};

}  // namespace engine
