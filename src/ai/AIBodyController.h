#pragma once
#include "characters/AbstractBodyController.h"
#include "engine/Handle.h"
#include "engine/Mathf.h"

namespace tumble {

class AIBody;
class AIRole;

/// A bot's input controller: turns the world walk direction and facing yaw its brain writes into
/// the walk vector, walk speed and limb inputs the body and the limb drive read. The bot's walk
/// speed is decided here alone: a fresh draw from its ball-table row every physics step.
///
/// Owned by the bot's root object; the body and the role keep handles.
class AIBodyController : public AbstractBodyController {
public:
    bool isCanWalk = true;  ///< while false the bot stands (riding the tower)
    engine::Handle<AIRole> role;

    /// The world direction the brain wants to walk in, y 0; zero stands.
    const engine::Vector3& walkWayDirection() const { return walkWayDirection_; }
    void setWalkWayDirection(const engine::Vector3& v) { walkWayDirection_ = v; }

    void OnEnable() override;
    /// One physics step of input, fed by the role while the bot's input is allowed; the first
    /// four arguments are not used.
    void HandleInput(float walkForward, float walkRight, float cameraPitch, float cameraYaw, float leftExtendIn,
                     float rightExtendIn, bool jumpIn, bool playDead, bool holdingIn);
    /// The jump pick-up's request on the bot's body.
    bool GetJump() const;
    /// One axis of the walk filter: standing starts jump to 0.2, speeding up takes about a second
    /// per unit (three above 0.8), slowing down and reversing are immediate.
    float FilterAxisAcceleration(float currentValue, float desiredValue) const;

private:
    /// The body this controller drives: the role's, or the one under the root before the role
    /// is wired.
    AIBody* Body() const;

    engine::Vector3 walkWayDirection_{0.0f};
};

}  // namespace tumble
