#pragma once
#include "engine/Handle.h"
#include "engine/Mathf.h"

namespace engine {
class Rigidbody;
}

namespace tumble {

class RagdollBody;
class BodyMotion;
class Ragdoll;
struct BodyEntity;

/// The player body's torso drive: keeps the upper body upright and turned where the player
/// looks, lifts the trunk with a share of the body's weight (handing the opposite force to the
/// legs as feedbackForce), holds hips and head over the ball, frees an arm folded behind the
/// back and makes the body wobble in free fall.
///
/// Owned by the body's BodyMotion; keeps handles to the body and its ragdoll.
class TorsoAction {
public:
    TorsoAction(RagdollBody& body, Ragdoll& ragdoll, BodyMotion& motion);

    engine::Handle<RagdollBody> human;
    engine::Handle<Ragdoll> ragdoll;
    engine::Handle<BodyMotion> motion;
    engine::Vector3 feedbackForce{0.0f};  ///< this step's reaction for the leg drive
    float timeSinceUnconsious = 0.0f;     ///< s since the body was last unconscious
    float timeSinceOffGround = 0.0f;      ///< s the body has stood without interruption
    float idleAnimationPhase = 0.0f;
    float idleAnimationDuration = 3.0f;  ///< s

    void OnPhysicsStep();
    engine::Vector3 IdleAnimation();
    engine::Vector3 StandAnimation();
    engine::Vector3 JumpAnimation();
    engine::Vector3 FallAnimation();
    engine::Vector3 ClimbAnimation();
    engine::Vector3 FreeFallAnimation();
    /// torsoTonus and torsoBend are accepted for the bots' twin, which bends its trunk; the
    /// player holds the trunk with fixed springs.
    engine::Vector3 ApplyTorsoPose(float torsoTonus, float headTonus, float torsoBend, float lift);
    /// Pushes a hand that got behind the head towards the other side back out.
    void UnblockArmBehindTheBack(const BodyEntity& hand, float direction);
    /// Pulls `top` horizontally over where `bottom` is going, and `bottom` the other way.
    void StabilizeHorizontal(engine::Rigidbody& top, engine::Rigidbody& bottom, float multiplier);
};

}  // namespace tumble
