/*
 * Computes one field-of-view factor from the screen's shape at Start, stores it in GameData and
 * multiplies the camera on the same object by it.
 */
#include "core/SenceReslutionController.h"

#include <cmath>

#include "core/GameData.h"
#include "engine/Object.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

namespace tumble {

float SenceReslutionController::FovScale(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return 1.0f;
    const double r = static_cast<double>(screenHeight) / static_cast<double>(screenWidth);
    double b = 1920.0;
    // A 1080 x 2400 screen has r = 2.22, above 1.78, so b becomes 2400 and the factor 1.25; a 1080
    // x 1920 screen keeps 1.
    if (r > 1920.0 / 1080.0) b = std::nearbyint(1080.0 / screenWidth * screenHeight);  // halves to even
    return static_cast<float>(b / 1920.0);
}

void SenceReslutionController::Start() {
    const float f = FovScale(engine::Screen::width(), engine::Screen::height());
    GameData::PlayerCamerFovScale = f;
    if (engine::Camera* camera = object().GetComponent<engine::Camera>()) camera->fieldOfView *= f;
}

}  // namespace tumble
