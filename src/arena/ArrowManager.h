#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

#include <vector>

namespace tumble {

class IBody;

/// The screen-edge arrows, as far as the player's body drives them: the tower arrow blinks
/// while the player carries enough balls for the tower, and the arrows pause while the body is
/// down.
///
/// Owned by its HUD object; `instance` is a handle.
class ArrowManager : public engine::Component {
public:
    static engine::Handle<ArrowManager> instance;
    bool towerArrowBlinking = false;
    bool updating = true;

    void Awake() override { instance = this; }
    void BlinkTowerArrow() { towerArrowBlinking = true; }
    void StopBlinkTowerArrow() { towerArrowBlinking = false; }
    void StartUpdate() { updating = true; }
    void StopUpdate() { updating = false; }

    /// The bots the arrows point at, by bot index; the arrows themselves come with the arena.
    std::vector<engine::Handle<IBody>> signedUp;
    void SignupPlayer(IBody* body, int index);
};

}  // namespace tumble
