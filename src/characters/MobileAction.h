#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

namespace tumble {

/// Shakes the phone when the player is hit, while vibration is switched on.
///
/// Owned by its scene object; `instance` is a handle to the last one created.
class MobileAction : public engine::Component {
public:
    static engine::Handle<MobileAction> instance;
    float ShakeTime = 1.0f;
    float timer = 1.0f;
    /// Vibration allowed; the settings dialog writes it when the switch changes.
    bool isUpdate = true;

    /// Takes the vibration switch as the player last left it.
    void Awake() override;
    /// One vibration, if allowed.
    void StartShake();
};

}  // namespace tumble
