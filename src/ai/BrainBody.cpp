/*
 * Answers a brain's questions about the driven character from whatever Body() of the concrete
 * class returns, asked once per call. Without a body the character stands at the origin, is dead,
 * is not upright and has no balls.
 */
#include "ai/BrainBody.h"

#include "characters/RagdollBody.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace tumble {

engine::Vector3 BrainBody::Position() const {
    const RagdollBody* body = Body();
    return body ? body->transform().position() : engine::Vector3(0.0f);
}

GameConstants::RoleState BrainBody::State() const {
    const RagdollBody* body = Body();
    return body ? body->state : GameConstants::RoleState::Dead;
}

bool BrainBody::IsStandUp() const {
    const RagdollBody* body = Body();
    return body && body->isStandUp;
}

bool BrainBody::HoldsBall() const {
    const RagdollBody* body = Body();
    return body && body->canCatch.Get() != nullptr;
}

int BrainBody::BallCount() const {
    const RagdollBody* body = Body();
    return body ? body->bulletCount() : 0;
}

}  // namespace tumble
