#pragma once
#include "engine/Handle.h"
#include "engine/Mathf.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace tumble {

class RagdollBody;
class BodyMotion;
class Ragdoll;
struct BodyEntity;

/// What a kind's arms do differently; the reach, the target search, the hand solver and the
/// swing are the same for every body.
struct HandTuning {
    /// The hands may take hold of things. Without, each hand's sensor is told not to grab on
    /// every step, whatever the grab inputs say.
    bool grabs = true;
    /// Walking or jumping, the ball goes up overhead only once the body has stood up since its
    /// last spawn (as when idle); otherwise as soon as the ball is raised.
    bool raiseWhileMovingAfterStandUp = true;
    /// An arm that does not reach hangs in the rest pose while the body is idle, spawning or
    /// unconscious too; otherwise it is left alone then.
    bool restsWhenIdleOrDown = true;

    /// The player's arms.
    static HandTuning Player() { return {}; }
};

/// A body's arm and hand drive: decides from the body's state whether the arms hold
/// the ball overhead, swing for a throw, let the ball go or fall slack; turns the look and the
/// reach inputs into a world target per hand; pulls reaching hands to their targets (searching
/// for something to grab on the way), pulls the body after a holding hand or lifts what it
/// holds; swings or rests the arms that do not reach; and tells each hand's sensor whether and
/// where it may grab.
///
/// Owned by the body's BodyMotion; keeps handles to the body and its ragdoll.
class HandAction {
public:
    enum class TargetingMode : int { Shoulder = 0, Chest = 1, Hips = 2, Ball = 3 };

    /// Per-hand memory of the target search and the grab switch.
    struct ScanMem {
        engine::Vector3 pos{0.0f};       ///< end of the previous search segment
        engine::Vector3 shoulder{0.0f};  ///< upper-arm position this step
        engine::Vector3 hand{0.0f};      ///< hand position this step
        float grabTime = 0.0f;           ///< s
        float grabAngle = 0.0f;          ///< degrees of look pitch when the hand last let go
    };

    HandAction(RagdollBody& body, Ragdoll& ragdoll, BodyMotion& motion,
               const HandTuning& tuning = HandTuning::Player());
    virtual ~HandAction() = default;

    HandTuning tuning;

    float off = 0.0f, on = 0.0f;  ///< the solver's working split of the budget
    float maxLiftForce = 500.0f;
    float maxPushForce = 200.0f;
    float liftDampSqr = 0.1f;
    float liftDamp = 0.1f;
    engine::Handle<RagdollBody> human;
    engine::Handle<Ragdoll> ragdoll;
    engine::Handle<BodyMotion> motion;
    TargetingMode targetingMode = TargetingMode::Shoulder;
    TargetingMode grabTargetingMode = TargetingMode::Ball;
    ScanMem leftMem, rightMem;
    float armMass = 20.0f;        ///< kg the hand force is scaled for
    float bodyMass = 50.0f;       ///< kg added while holding
    float maxForce = 300.0f;      ///< N, free hand
    float grabMaxForce = 450.0f;  ///< N, holding hand looking level
    float climbMaxForce = 800.0f; ///< N, holding hand looking up
    float gravityForce = 100.0f;  ///< N up on every hand force
    float targetPitchAngle = 0.0f;  ///< degrees the arms use

    static constexpr float targetSnap = 0.2f, targetPull = 0.5f, regularSnap = 0.1f, regularPull = 0.2f;

    void OnPhysicsStep();
    void ProcessHand(ScanMem& mem, const BodyEntity& arm, const BodyEntity& forearm, const BodyEntity& hand,
                     engine::Vector3 worldPos, float extend, bool grab, float animationPhase, bool right);
    engine::Vector3 FindTarget(ScanMem& mem, const engine::Vector3& worldPos, engine::Handle<engine::Collider>& targetCollider);
    void PlaceHand(const BodyEntity& arm, const BodyEntity& hand, const engine::Vector3& worldPos, bool active,
                   bool grabbed, engine::Rigidbody* grabbedBody);
    void LiftBody(const BodyEntity& hand, engine::Rigidbody& body);
    void AnimateHand(const BodyEntity& arm, const BodyEntity& forearm, const BodyEntity& hand, float phase, float tonus,
                     bool right);

    /// The acceleration that brings a hand at `offset` from its target, moving at `velocity`,
    /// there in close to the shortest time with at most maxAcceleration. A degenerate dead zone
    /// or budget (zero, negative, not finite) gives zero: a hand that cannot be solved this step
    /// is simply not pushed, and the step goes on.
    engine::Vector3 Solve(const engine::Vector3& offset, const engine::Vector3& velocity, float maxAcceleration,
                          float deadZone);
    /// Time to cover x from speed v under acceleration a; 10000 when never.
    static float TimeFromAcceleration(float v, float x, float a);
    /// Acceleration that covers x in time t from speed v; 10000 when there is none, 0 for t = 0.
    static float AccelerationFromTime(float v, float x, float t);

private:
    void HideHeldBall(bool drop);
    engine::Quaternion lookYaw_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace tumble
