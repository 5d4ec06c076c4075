#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace tumble {

/// The floor-fall sequence of one map root: the outer floor rings drop one after another once
/// the match clock asks for it, until the match ends.
///
/// One per map root ("map1" to "map3"), owned by it; the match controller keeps a handle to the
/// chosen map's. Main thread only.
class SceneDownController : public engine::Component {
public:
    /// Starts the floor fall of this map. A second call while it runs changes nothing.
    void SetGroudIsKinematic();
    /// Stops the floor fall (the match is over); rings already down stay down.
    void CloseScenDown();
    /// A floor trap of this map has gone off: kTrapCoolDown seconds of game time later the
    /// match is told it may offer the next gear (onTrapCooledDown).
    void TrapFired();

    /// Seconds from a trap's effect to the next gear.
    static constexpr float kTrapCoolDown = 2.0f;
    /// Set by the match that uses this map.
    std::function<void()> onTrapCooledDown;

    /// The fall was set off this match.
    bool isFalling() const { return falling_; }
    /// The fall was stopped by the end of the match.
    bool isClosed() const { return closed_; }

private:
    bool falling_ = false;
    bool closed_ = false;
};

}  // namespace tumble
