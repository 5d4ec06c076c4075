#pragma once
#include "engine/Color.h"
#include "engine/Component.h"

namespace tumble {

/// The flash where a ball strikes the tower's battery: its object grows from `startSize` to
/// `endSize` (uniform local scale) while its colour fades out, over `duration` seconds of game
/// time, then the object destroys itself. It draws no random numbers, so a struck battery
/// leaves a seeded match as it was. Owned by its object.
class BatteryFlash : public engine::Component {
public:
    float duration = 0.45f;  ///< s, game time
    float startSize = 0.4f;
    float endSize = 2.4f;
    engine::Color color{1.0f, 0.6f, 0.15f, 0.95f};
    void Start() override;
    void Update() override;

private:
    void Show(float t);
    float age_ = 0.0f;  ///< s since the flash started
};

/// Registers the battery-hit effect template under the registry's path.
void RegisterBatteryFlashTemplate();

}  // namespace tumble
