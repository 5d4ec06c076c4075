#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

namespace tumble {

/// The match HUD, as far as the camera rig asks it: the tip line shown while the player drops in.
/// The rest of the HUD comes with the match screens.
///
/// Owned by the HUD object; `instance` is a handle.
class UIController : public engine::Component {
public:
    static engine::Handle<UIController> instance;
    /// The HUD's tip text object.
    engine::Handle<engine::Object> gameTipText;

    void Awake() override { instance = this; }
    /// Starts the drop-in tip; counted so the drop-in view's requests can be checked.
    void ShowGameTip() { ++gameTipRequests; }
    int gameTipRequests = 0;
};

}  // namespace tumble
