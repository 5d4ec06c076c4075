#pragma once
#include <cstdint>

namespace engine {

/// The clocks as game code reads them. Values are set by the world's frame loop.
class Time {
public:
    /// Game seconds of this frame (inside a physics step: the fixed step).
    static float deltaTime();
    /// Real seconds of this frame, unaffected by the time scale.
    static float unscaledDeltaTime();
    /// Game time at the start of this frame (inside a physics step: that step's time).
    static float time();
    static double timeAsDouble();
    /// Real seconds since the world started.
    static float unscaledTime();
    static float realtimeSinceStartup();
    static double realtimeAsDouble();
    /// 0.02 s.
    static float fixedDeltaTime();
    static float fixedTime();
    static float timeScale();
    /// 0 stops game time and physics steps; negative values are clamped to 0.
    static void SetTimeScale(float scale);
    static int64_t frameCount();
    /// True while the world runs a physics step.
    static bool inFixedTimeStep();
    /// Upper bound of one frame's game delta (s).
    static float maximumDeltaTime();
    /// Frames per second a windowed run paces itself to; 0 or less (the start value, -1): as
    /// fast as the window presents. Only the windowed frame loop reads it; headless runs and
    /// screenshots step as fast as they can whatever it holds. Back to -1 with World::Reset.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

}  // namespace engine
