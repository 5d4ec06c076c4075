#pragma once
#include "characters/GameConstants.h"
#include "engine/Mathf.h"

namespace engine {
class Object;
}

namespace tumble {

class RagdollBody;

/// What a brain does to the character it drives, so that one brain can drive a bot or the
/// player's own character: where the body stands and how it is, the walk and facing it is
/// asked for, the throw and the brain's move state. Each implementation resolves its character
/// afresh on every call, so a character that is gone reads as absent (nullptr, zero, false).
///
/// Owned by the brain that drives through it.
class BrainBody {
public:
    virtual ~BrainBody() = default;

    /// The character root: the object a ball's owner and the match's player lists name.
    virtual engine::Object* RoleObject() const = 0;
    /// The driven body, on the body object; nullptr once gone.
    virtual RagdollBody* Body() const = 0;
    /// The bot slot whose behaviour rows the brain takes (0 to 3).
    virtual int SlotIndex() const = 0;
    /// The display copy on the cannon tower: a brain leaves it alone.
    virtual bool IsTowerCopy() const = 0;

    /// 3 act on the plan, 4 walk back to the centre first, 5 stay on the gear tile.
    virtual int MoveState() const = 0;
    virtual void SetMoveState(int state) = 0;

    /// The world walk direction last asked for (y 0); zero stands.
    virtual engine::Vector3 WalkWayDirection() const = 0;
    virtual void SetWalkWayDirection(const engine::Vector3& direction) = 0;
    /// The walk vector the controller made of it (the last non-zero one).
    virtual engine::Vector3 WalkDirection() const = 0;
    /// The facing yaw in degrees, written as it is.
    virtual void SetTargetYaw(float yaw) = 0;
    /// Turns to aim: the controller keeps the previous yaw and takes this one.
    virtual void LookRotation(float yaw) = 0;
    /// Throws the held ball along the aim; the body ignores it unless it stands with a raised ball.
    virtual void Throw() = 0;

    // What the brain reads of the body itself; the same for every kind of body.
    /// The body object's position; zero without a body.
    engine::Vector3 Position() const;
    /// Dead without a body, so a gone character never passes the brain's gate.
    GameConstants::RoleState State() const;
    bool IsStandUp() const;
    /// Holds a ball overhead.
    bool HoldsBall() const;
    int BallCount() const;
};

}  // namespace tumble
