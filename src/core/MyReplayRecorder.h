#pragma once

namespace tumble {

/// The debug replay recorder, as far as the camera asks it: whether a replay is playing back,
/// during which the camera must not integrate the replayed head positions as live motion.
class MyReplayRecorder {
public:
    static bool isPlaying;
};

}  // namespace tumble
