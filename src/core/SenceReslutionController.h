#pragma once
#include "engine/Component.h"

namespace tumble {

/// Widens its camera's field of view on screens taller than 16:9 (portrait), so the sides stay
/// in view, and publishes the factor in GameData::PlayerCamerFovScale for the role camera.
class SenceReslutionController : public engine::Component {
public:
    /// 1 for screens up to 16:9 tall and for landscape ones; else the height a 1080 wide screen
    /// of the same shape would have (rounded, halves to even) over 1920.
    static float FovScale(int screenWidth, int screenHeight);

    void Start() override;
};

}  // namespace tumble
