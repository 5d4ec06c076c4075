/*
 * Turns the brain's walk direction into a paced, yaw-turned and smoothed walk vector for one
 * physics step. The body is looked up afresh on each call, through the role first and otherwise
 * among the children. The filtered vector is kept as the next step's starting point, so
 * HandleInput has to run once per physics step for the acceleration to hold.
 */
#include "ai/AIBodyController.h"

#include <cmath>

#include "ai/AIBody.h"
#include "ai/AIRole.h"
#include "engine/Mathf.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace tumble {

namespace {

constexpr float kPitchRate = 180.0f / 0.1f;  ///< degrees per second the aim pitch follows
constexpr float kStandingStart = 0.2f;       ///< a standing start reaches this speed in one step
constexpr float kSlowAbove = 0.8f;           ///< above this speed, speeding up takes three times as long

}  // namespace

void AIBodyController::OnEnable() { role = GetComponent<AIRole>(); }

AIBody* AIBodyController::Body() const {
    if (const AIRole* r = role.Get())
        if (AIBody* b = r->human.Get()) return b;
    return GetComponentInChildren<AIBody>();
}

void AIBodyController::HandleInput(float /*walkForward*/, float /*walkRight*/, float /*cameraPitch*/,
                                   float /*cameraYaw*/, float leftExtendIn, float rightExtendIn, bool jumpIn,
                                   bool playDead, bool holdingIn) {
    AIBody* body = Body();
    // Standing skips the filter too: limb inputs, walkDirection and oldStickDirection keep their
    // last values.
    if (!isCanWalk || (body && body->isItemStand)) {
        walkSpeed = 0.0f;
        walkLocalDirection = engine::Vector3(0.0f);
        return;
    }
    // The bot's pace wavers from step to step within its ball row's range.
    float pace = 1.0f;
    // Each walking step takes one draw from the shared stream; without a ball row the pace stays 1
    // and nothing is drawn.
    if (body && body->bulletInfo) pace = body->botDraws.Draws().Range(body->bulletInfo->minspeed, body->bulletInfo->maxspeed);
    walkLocalDirection = walkWayDirection_ * (pace + speedAddition);

    leftExtend = leftExtendIn;
    rightExtend = rightExtendIn;
    if (body && body->isLift()) leftGrab = rightGrab = false;
    unconscious = playDead;
    jump = jumpIn;
    holding = holdingIn;

    const float step = engine::Time::fixedDeltaTime();
    targetPitchAngle = engine::Mathf::MoveTowards(targetPitchAngle, cameraPitchAngle, kPitchRate * step);

    const engine::Vector3 wanted = engine::Math3::Euler(0.0f, cameraYawAngle, 0.0f) * walkLocalDirection;
    unsmoothedWalkSpeed = engine::Math3::Magnitude(wanted);
    // The world axes are filtered separately, so a diagonal start can reach 0.2 on both, about
    // 0.28 in total.
    const engine::Vector3 filtered(FilterAxisAcceleration(oldStickDirection.x, wanted.x), 0.0f,
                                   FilterAxisAcceleration(oldStickDirection.z, wanted.z));
    walkSpeed = engine::Math3::Magnitude(filtered);
    // At rest the last heading stays, so walkDirection is not overwritten with a zero vector.
    if (walkSpeed > 0.0f) walkDirection = filtered;
    oldStickDirection = filtered;
}

bool AIBodyController::GetJump() const {
    const AIBody* body = Body();
    return body && body->isItemJump;
}

float AIBodyController::FilterAxisAcceleration(float currentValue, float desiredValue) const {
    const float step = engine::Time::fixedDeltaTime();
    // A reversal or a stop drops to 0 first; a reversal then starts afresh within the same step.
    if (currentValue * desiredValue <= 0.0f) currentValue = 0.0f;
    if (std::fabs(currentValue) > std::fabs(desiredValue)) currentValue = desiredValue;
    const float m = std::fabs(currentValue);
    float allowed = step;
    // With a 0.02 s step, 0 may rise by 0.2, 0.19 by 0.02, and 0.9 by about 0.0067.
    if (m < kStandingStart) allowed = std::max(allowed, kStandingStart - m);
    if (m > kSlowAbove) allowed = step / 3.0f;
    return engine::Mathf::MoveTowards(currentValue, desiredValue, allowed);
}

}  // namespace tumble
