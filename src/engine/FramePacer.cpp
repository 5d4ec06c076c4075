#include "engine/FramePacer.h"

#include <thread>

namespace engine {

FramePacer::Clock::time_point FramePacer::NextDeadline(Clock::time_point previous, Clock::time_point now,
                                                       int framesPerSecond) {
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
    if (previous == Clock::time_point{}) return now;
    const Clock::time_point next = previous + period;
    // More than a whole frame late: the frames missed are gone, the cadence starts again.
    if (next + period < now) return now;
    return next;
}

void FramePacer::Wait(int framesPerSecond) {
    if (framesPerSecond <= 0) {
        deadline_ = {};
        return;
    }
    const Clock::time_point now = Clock::now();
    deadline_ = NextDeadline(deadline_, now, framesPerSecond);
    if (deadline_ > now) std::this_thread::sleep_until(deadline_);
}

}  // namespace engine
