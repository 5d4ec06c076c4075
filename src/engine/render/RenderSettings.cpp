/*
 * Holds the ambient light and shadow distance in one function static that every accessor reaches
 * through S. Its first use also registers the world reset listener.
 */
#include "engine/render/RenderSettings.h"

#include "engine/World.h"

namespace engine {
namespace {
struct Settings {
    Color ambient = Color(0.46f, 0.50f, 0.58f);
    float shadowDistance = 14.0f;
};
Settings& S() {
    static Settings s;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        World::AddResetListener([] { RenderSettings::ResetDefaults(); });
    }
    return s;
}
}  // namespace

Color RenderSettings::ambientLight() { return S().ambient; }
void RenderSettings::SetAmbientLight(Color c) { S().ambient = c; }
float RenderSettings::shadowDistance() { return S().shadowDistance; }
// Written so that NaN, which fails the comparison, also ends up as 1.
void RenderSettings::SetShadowDistance(float metres) { S().shadowDistance = metres > 1.0f ? metres : 1.0f; }
void RenderSettings::ResetDefaults() { S() = Settings{}; }

}  // namespace engine
