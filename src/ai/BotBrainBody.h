#pragma once
#include "ai/BrainBody.h"
#include "engine/Handle.h"

namespace tumble {

class AIRole;

/// A bot as its brain drives it: the body and input controller of its AIRole.
/// Owned by the bot's brain; keeps a handle to the bot root.
class BotBrainBody : public BrainBody {
public:
    explicit BotBrainBody(AIRole& role);

    engine::Object* RoleObject() const override;
    RagdollBody* Body() const override;
    int SlotIndex() const override;
    bool IsTowerCopy() const override;
    int MoveState() const override;
    void SetMoveState(int state) override;
    engine::Vector3 WalkWayDirection() const override;
    void SetWalkWayDirection(const engine::Vector3& direction) override;
    engine::Vector3 WalkDirection() const override;
    void SetTargetYaw(float yaw) override;
    void LookRotation(float yaw) override;
    void Throw() override;

private:
    engine::Handle<AIRole> role_;
};

}  // namespace tumble
