#pragma once
#include "engine/ActiveList.h"
#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {

enum class LightType { Directional, Point };
enum class LightShadows { None, Hard, Soft };

/// A light. The renderer uses the first enabled directional light: it shines along its
/// object's forward axis. Point lights are kept for the game's data but not drawn.
class Light : public Component {
public:
    Light() { JoinActiveList(ActiveList<Light>::Instance()); }
    LightType type = LightType::Directional;
    Color color = Color(1.0f, 0.96f, 0.88f);
    float intensity = 1.0f;          ///< multiplier of color, >= 0
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 0.75f;    ///< 0 no darkening .. 1 full
    float range = 10.0f;             ///< m, point lights
};

}  // namespace engine
