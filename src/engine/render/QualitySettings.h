#pragma once

namespace engine {

/// What one quality level asks of the renderer.
struct QualityLevel {
    const char* name;
    int antiAliasing;      ///< samples of the off-screen colour and depth target; 0 = no multisampling
    int shadowResolution;  ///< side of the shadow map (texels)
};

/// The renderer's quality levels: 0 "Low", 1 "Medium", 2 "High" (the start level). A change takes
/// effect from the next RenderFrame: the off-screen target and the shadow map are made again at
/// the new sample count and size. Process-wide; main thread only; back to High on World::Reset.
class QualitySettings {
public:
    static constexpr int kLevelCount = 3;
    static constexpr int kDefaultLevel = 2;

    static int GetQualityLevel();
    /// `level` is clamped into 0..kLevelCount-1 (an out-of-range level is logged).
    static void SetQualityLevel(int level);
    static const QualityLevel& Level(int level);

    /// The current level's values.
    static int antiAliasing();
    static int shadowResolution();

    static void ResetDefaults();
};

}  // namespace engine
