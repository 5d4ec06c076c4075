#pragma once
#include "engine/Color.h"

namespace engine {

/// Scene-wide lighting settings (reset to the defaults by World::Reset).
class RenderSettings {
public:
    static Color ambientLight();     ///< added to every lit surface
    static void SetAmbientLight(Color c);
    /// Half the side of the square the shadow map covers, centred on the main camera's
    /// focus (m).
    static float shadowDistance();
    static void SetShadowDistance(float metres);
    static void ResetDefaults();
};

}  // namespace engine
