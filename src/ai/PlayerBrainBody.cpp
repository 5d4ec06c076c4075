/*
 * Lets a brain drive the player's character. The walk leaves as a stick position in the shared
 * FingerTouch::InputDirection, while facing goes to the controller and throws to the body. Each
 * call goes through the role's handle again, so without a role the queries give null, false or
 * zero and the facing and throw commands do nothing.
 */
#include "ai/PlayerBrainBody.h"

#include <cmath>

#include "characters/Body.h"
#include "characters/BodyController.h"
#include "characters/FingerTouch.h"
#include "characters/Role.h"
#include "engine/Object.h"

namespace tumble {

PlayerBrainBody::PlayerBrainBody(Role& role) : role_(&role) {}

engine::Object* PlayerBrainBody::RoleObject() const {
    const Role* r = role_.Get();
    return r ? &r->object() : nullptr;
}

RagdollBody* PlayerBrainBody::Body() const {
    const Role* r = role_.Get();
    return r ? r->human.Get() : nullptr;
}

bool PlayerBrainBody::IsTowerCopy() const {
    const Role* r = role_.Get();
    return r && r->isModel;
}

// The result has length 1 whatever the input's length: +z is yaw 0 and gives (-1, 0), +x is yaw 90
// degrees and gives (0, 1).
engine::Vector2 PlayerBrainBody::StickFor(const engine::Vector3& direction) {
    const engine::Vector3 flat(direction.x, 0.0f, direction.z);
    // Without this test a zero direction would get yaw 0 from atan2 and push the stick fully to
    // (-1, 0).
    if (engine::Math3::SqrMagnitude(flat) < 1e-10f) return engine::Vector2(0.0f);
    const float yaw = std::atan2(flat.x, flat.z);  // radians, from +z toward +x
    return engine::Vector2(-std::cos(yaw), std::sin(yaw));
}

void PlayerBrainBody::SetWalkWayDirection(const engine::Vector3& direction) {
    walkWay_ = direction;
    const engine::Vector2 stick = StickFor(direction);
    FingerTouch::InputDirection = engine::Vector3(stick.x, stick.y, 0.0f);
}

// Reads the controller's own walk direction, which can differ from the one last asked for in
// walkWay_.
engine::Vector3 PlayerBrainBody::WalkDirection() const {
    const Role* r = role_.Get();
    const BodyController* c = r ? r->controls.Get() : nullptr;
    return c ? c->walkDirection : engine::Vector3(0.0f);
}

void PlayerBrainBody::SetTargetYaw(float yaw) {
    const Role* r = role_.Get();
    if (BodyController* c = r ? r->controls.Get() : nullptr) {
        // The controller hands its camera yaw on as the facing every step.
        c->cameraYawAngle = yaw;
        c->targetYawAngle = yaw;
    }
}

void PlayerBrainBody::LookRotation(float yaw) {
    const Role* r = role_.Get();
    if (BodyController* c = r ? r->controls.Get() : nullptr) {
        c->BodyLookRotation(yaw, 0.0f);
        // The controller takes its facing from the camera yaw every step, so the old yaw left here
        // would undo the turn.
        c->cameraYawAngle = yaw;
    }
}

void PlayerBrainBody::Throw() {
    const Role* r = role_.Get();
    // The qualifier is needed because plain Body names the method inside this class.
    if (tumble::Body* b = r ? r->human.Get() : nullptr) b->ThrowCatch();
}

}  // namespace tumble
