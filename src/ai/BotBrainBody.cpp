/*
 * Carries a brain's reads and orders to one bot by way of the handle to its role. Each call
 * fetches the role anew, so no raw pointer outlives a call; without a role, reads give null, zero
 * or false and orders are dropped. Walking and facing go through the role's input controller, the
 * throw through its body, and each of these is checked separately, so a role lacking one still
 * answers for the rest.
 */
#include "ai/BotBrainBody.h"

#include "ai/AIBody.h"
#include "ai/AIBodyController.h"
#include "ai/AIRole.h"
#include "characters/PlayerInfo.h"
#include "engine/Object.h"

namespace tumble {

BotBrainBody::BotBrainBody(AIRole& role) : role_(&role) {}

engine::Object* BotBrainBody::RoleObject() const {
    const AIRole* r = role_.Get();
    return r ? &r->object() : nullptr;
}

RagdollBody* BotBrainBody::Body() const {
    const AIRole* r = role_.Get();
    return r ? r->human.Get() : nullptr;
}

int BotBrainBody::SlotIndex() const {
    const AIRole* r = role_.Get();
    if (!r) return 0;
    // The brain is made when the bot root starts, which may come before the roster handed the
    // root its record; the record sits on the root either way.
    const PlayerInfo* info = r->playerInfo ? r->playerInfo.Get() : r->GetComponent<PlayerInfo>();
    // Slot 0 is also the answer without a role or record, so 0 alone does not prove that the bot
    // has one.
    return info ? info->playerIndex : 0;
}

bool BotBrainBody::IsTowerCopy() const {
    const AIRole* r = role_.Get();
    return r && r->isTower;
}

int BotBrainBody::MoveState() const {
    const AIRole* r = role_.Get();
    return r ? r->moveState : 0;
}

void BotBrainBody::SetMoveState(int state) {
    if (AIRole* r = role_.Get()) r->moveState = state;
}

engine::Vector3 BotBrainBody::WalkWayDirection() const {
    const AIRole* r = role_.Get();
    const AIBodyController* c = r ? r->controls.Get() : nullptr;
    return c ? c->walkWayDirection() : engine::Vector3(0.0f);
}

void BotBrainBody::SetWalkWayDirection(const engine::Vector3& direction) {
    const AIRole* r = role_.Get();
    if (AIBodyController* c = r ? r->controls.Get() : nullptr) c->setWalkWayDirection(direction);
}

engine::Vector3 BotBrainBody::WalkDirection() const {
    const AIRole* r = role_.Get();
    const AIBodyController* c = r ? r->controls.Get() : nullptr;
    return c ? c->walkDirection : engine::Vector3(0.0f);
}

void BotBrainBody::SetTargetYaw(float yaw) {
    const AIRole* r = role_.Get();
    if (AIBodyController* c = r ? r->controls.Get() : nullptr) c->targetYawAngle = yaw;
}

void BotBrainBody::LookRotation(float yaw) {
    const AIRole* r = role_.Get();
    // Goes through the controller's turn method, where SetTargetYaw only writes the yaw field; the
    // second argument stays 0.
    if (AIBodyController* c = r ? r->controls.Get() : nullptr) c->BodyLookRotation(yaw, 0.0f);
}

void BotBrainBody::Throw() {
    const AIRole* r = role_.Get();
    if (AIBody* b = r ? r->human.Get() : nullptr) b->ThrowCatch();
}

}  // namespace tumble
