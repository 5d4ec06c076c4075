#pragma once
#include "ai/BrainBody.h"
#include "engine/Handle.h"

namespace tumble {

class Role;

/// The player's own character as a brain drives it: the walk goes in through the on-screen
/// stick, exactly as a thumb would push it, so the player's input controller turns it into the
/// body's walk and facing by its own rules; the throw is the body's.
///
/// The player's facing follows the stick while it walks, so a look rotation holds only while
/// the brain stands the character still; while it walks the body aims along its walk.
///
/// Owned by the brain that drives the player; keeps a handle to the player's root.
class PlayerBrainBody : public BrainBody {
public:
    explicit PlayerBrainBody(Role& role);

    engine::Object* RoleObject() const override;
    RagdollBody* Body() const override;
    /// The player's brain reads the rows of the first bot slot.
    int SlotIndex() const override { return 0; }
    bool IsTowerCopy() const override;
    int MoveState() const override { return moveState_; }
    void SetMoveState(int state) override { moveState_ = state; }
    engine::Vector3 WalkWayDirection() const override { return walkWay_; }
    void SetWalkWayDirection(const engine::Vector3& direction) override;
    engine::Vector3 WalkDirection() const override;
    void SetTargetYaw(float yaw) override;
    void LookRotation(float yaw) override;
    void Throw() override;

    /// The stick position (x right, y up) that walks the player along a world direction: the
    /// input controller reads a stick at angle a as the yaw 180 − a, so yaw y needs the stick
    /// at 180 − y. Zero for a zero or vertical direction.
    static engine::Vector2 StickFor(const engine::Vector3& direction);

private:
    engine::Handle<Role> role_;
    int moveState_ = 3;
    engine::Vector3 walkWay_{0.0f};
};

}  // namespace tumble
