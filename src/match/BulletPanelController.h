#pragma once
#include "engine/Component.h"

namespace tumble {

/// The ball pips of the match HUD: draws how many of the player's ball slots are filled.
/// On the pip container; holds no state of its own.
class BulletPanelController : public engine::Component {
public:
    /// Every image of this object and of the objects below it (inactive ones included), in
    /// hierarchy order, gets the sprite "bulleticon" when its position is below `count` and
    /// "bulletbox" otherwise.
    void UpdateCount(int count);
    /// Replaces this object's children with `slots` copies of the ball-slot template.
    void ShowSlots(int slots);
};

}  // namespace tumble
