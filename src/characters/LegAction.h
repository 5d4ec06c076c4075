#pragma once
#include <memory>

#include "engine/Handle.h"
#include "engine/Mathf.h"

namespace engine {
struct PhysicMaterial;
}

namespace tumble {

class RagdollBody;
class BodyMotion;
class Ragdoll;
struct BodyEntity;

/// How a kind's legs walk, stand and jump. The gait table and the state rules are the same for
/// every body; these are the numbers and the few steps that differ.
struct LegTuning {
    float gaitRate = 2.5f;  ///< gait cycles per second of real time, whatever the speed
    /// Both segments of a leg turn by the thigh's axis (the lower leg follows the thigh's swing,
    /// which keeps the knee from snapping straight); otherwise each turns by its own axis.
    bool shinFollowsThigh = true;
    float walkSpin = 1.5f;  ///< ball rolling speed per unit of walk vector while walking or jumping
    float stepSpin = 1.5f;  ///< the same while stepping round on the spot
    float walkForce = 300.0f;  ///< N along the walk vector on the ball at full walk
    float standBallShare = 0.6f;  ///< share of the torso's balancing force on the ball when standing
    float standFootShare = 0.8f;  ///< the same on each foot
    /// The take-off also spins and pushes the ball as a walking step does.
    bool launchRollsBall = false;
    /// The take-off impulse pushes back on the ground the body stands on.
    bool launchPushesGround = false;

    /// The player's legs.
    static LegTuning Player() { return {}; }
};

/// A body's leg drive. The legs carry no weight (the body rides on its sprung ball):
/// they swing through a gait or hang straight, while the drive does the real moving by spinning
/// and pushing the ball, passes the torso's balancing force on to ball, feet or hips, applies
/// the jump impulses and takes the grip off ball and feet while sliding.
///
/// Owned by the body's BodyMotion; keeps handles to the body and its ragdoll. The ball and foot
/// materials are this drive's own copies, given to the colliders when the grip changes.
class LegAction {
public:
    LegAction(RagdollBody& body, Ragdoll& ragdoll, BodyMotion& motion,
              const LegTuning& tuning = LegTuning::Player());
    virtual ~LegAction() = default;

    LegTuning tuning;

    engine::Handle<RagdollBody> human;
    engine::Handle<Ragdoll> ragdoll;
    engine::Handle<BodyMotion> motion;
    std::shared_ptr<engine::PhysicMaterial> ballMaterial;
    std::shared_ptr<engine::PhysicMaterial> footMaterial;
    float ballFriction = 0.0f;
    float footFriction = 0.0f;
    float ballRadius = 0.0f;                  ///< m
    float stepToAlignOverrideDuration = 0.5f; ///< s of stepping in place after turning too far
    float stepToAlignOverride = 0.0f;         ///< s left; no floor
    float legPhase = 0.0f;                    ///< left leg's gait phase; right = +0.5
    float forwardImpulse = 0.0f;
    float upImpulse = 0.0f;
    int framesToApplyJumpImpulse = 0;  ///< steps the take-off is still owed; may go negative
    int legType = 0;                   ///< 1 runs the gait backwards

    void OnPhysicsStep(const engine::Vector3& torsoFeedback);
    void RunAnimation(const engine::Vector3& torsoFeedback, float tonus);
    void StandAnimation(const engine::Vector3& torsoFeedback, float tonus);
    void JumpAnimation(const engine::Vector3& torsoFeedback);
    void NoAnimation(const engine::Vector3& torsoFeedback);
    /// One leg's gait step; returns the reaction to add to the feedback.
    engine::Vector3 AnimateLeg(const BodyEntity& thigh, const BodyEntity& leg, const BodyEntity& foot, float phase,
                               const engine::Vector3& torsoFeedback, float tonus);
    void RotateBall();
    void AddWalkForce();
    void ApplyJumpImpulses();

private:
    void UpdateGrip();
    void CheckFacing();
};

}  // namespace tumble
