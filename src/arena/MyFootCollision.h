#pragma once
#include "engine/Component.h"

namespace tumble {

/// The tower-pad sensor a player body carries. The pad rules live with the arena; bodies only
/// call these two.
/// Owned by the body's object.
class MyFootCollision : public engine::Component {
public:
    /// Every frame while the body stands on the open pad.
    virtual void CheckRayStay() {}
    /// Once, when the body left the pad it held.
    virtual void CheckRayExit() {}
};

}  // namespace tumble
