#pragma once
#include <array>
#include <vector>

#include "characters/IBody.h"
#include "engine/Handle.h"
#include "engine/Mathf.h"

namespace engine {
class Collision;
class Object;
class Rigidbody;
}  // namespace engine

namespace tumble {

class AbstractBodyController;
class BodyMotion;
class ColliderController;

/// What the player's body and the bots' body share: a sprung ball with a ragdoll hung under it,
/// driven each physics step by a limb drive (BodyMotion) that reads one input controller. Both
/// kinds land, wake, stand, walk, jump, slide and fall by the same rules and limit their
/// segments' speed changes alike; the kinds differ in who feeds the controller, in their
/// constants and in what a fall off the stage costs, which they give through the overrides.
///
/// Owned by the ball root object. Abstract: each kind names its controller.
class RagdollBody : public IBody {
public:
    engine::Vector3 targetDirection{0.0f};  ///< aim direction, unit, every step
    bool jump = false;                      ///< a jump starts; the leg drive clears it
    bool disableInput = false;              ///< while true nobody feeds the controller
    engine::Handle<ColliderController> groundManager;
    engine::Handle<ColliderController> grabManager;
    engine::Handle<BodyMotion> motionControl;
    float groundAngle = 0.0f;  ///< degrees, flattest ground this step (90 = none)
    bool hasGrabbed = false;
    float wakeUpTime = 0.0f;  ///< s to the stand-up
    float maxWakeUpTime = 1.0f;
    float unconsciousTime = 0.0f;
    float maxUnconsciousTime = 1.0f;
    std::vector<engine::Handle<engine::Rigidbody>> rigidbodies;  ///< every rigid body, the ball's too
    std::vector<engine::Vector3> velocities;  ///< each one's velocity as the limiter left it
    float weight = 0.0f;  ///< mass × 9.81
    float mass = 0.0f;    ///< kg, all rigid bodies
    float fallTimer = 0.0f;    ///< s without ground
    float groundDelay = 0.0f;  ///< s; not on the ground while above 0
    float jumpDelay = 0.0f;    ///< s; no new jump while above 0
    float slideTimer = 0.0f;
    std::array<float, 60> groundAngles{};
    int groundAnglesIdx = 0;
    float groundAnglesSum = 0.0f;
    float lastGroundAngle = 0.0f;
    bool skipLimiting = false;  ///< the leg drive launched a jump this step
    bool isFallSpeedInitialized = false;
    bool isFallSpeedLimited = false;
    bool overridenDrag = false;
    bool isChangeInputState = false;  ///< the input re-enable is scheduled
    bool isArrive = false;            ///< standing idle does not bring the input back
    bool isInvincible = false;        ///< hits do nothing
    bool _isLayDownAnimation = false; ///< the throw's arm swing runs
    bool isStandUp = false;           ///< stood up since the last spawn
    float restSeconds = 0.0f;         ///< s at rest off the ground (see kRestToLand)
    static constexpr float kRestSpeed = 0.3f;       ///< m/s, the mean speed below which a body rests
    static constexpr float kRestToLand = 1.0f;      ///< s at rest off the ground before it is helped down
    static constexpr float kSpawnSlideSpeed = 2.0f; ///< m/s, the slide off what a body rests on that is no floor
    static constexpr float kFloorLookUp = 8.0f;     ///< m above the body where the look for a floor over it starts
    static constexpr float kFloorProbeRadius = 0.1f;  ///< m, wider than the floor's cuts
    static constexpr float kOverFloorClearance = 0.3f;  ///< m between the floor's top and the lowest part's centre
    /// A stand-up came while the body was in the air; it is made good at the next grounded
    /// Idle or Walk, or the body would stay unable to throw until its next spawn.
    bool standUpMissed = false;
    engine::Vector3 endPos{0.0f};  ///< aim point
    float throwLength = 4.0f;
    float headUpLength = 2.0f;
    engine::Handle<engine::Object> Quad;  ///< aim marker

    /// The input controller the limb drive and the state rules read (the kind's own).
    virtual AbstractBodyController* Controller() const = 0;

    // Pick-up and speed hooks both kinds answer alike: the tip over the head and the speed a
    // pick-up adds, which lives on the kind's input controller.
    void setSpeedTip(const std::string& txt) override;
    void resetSpeedAddition() override;
    float getSpeedAddition() override;

    bool isLayDownAnimation() const { return _isLayDownAnimation; }
    /// Throws the held ball towards the aim point when the body stands and holds one: the arms
    /// swing, the ball leaves on its flight from its aim line's start and the carried count
    /// drops by one. False, and nothing changes, when no throw can be made now.
    bool ThrowHeldBall();
    /// The throw's arm swing. Setting it starts the swing (the arms leave the ball and the hands
    /// aim straight up); clearing it, which the arm drive does once the arms are through, lowers
    /// the hands and lifts the next ball 1 s later.
    virtual void setIsLayDownAnimation(bool on);

    // What the limb drive asks of the kind beyond the shared fields.
    /// The tower's model copy: its arms hang and take no part in a throw.
    virtual bool IsModelCopy() const { return false; }
    /// Hauling itself up by a held ledge (only the player's hands hold on to things).
    virtual bool IsClimbing() const { return false; }
    /// Where a held object is lifted to (unit, or zero for none).
    virtual engine::Vector3 LiftDirection() const { return engine::Vector3(0.0f); }

    engine::Vector3 momentum() const;
    engine::Vector3 velocity() const;
    /// Takes the mean horizontal velocity off every rigid body; returns what is left.
    engine::Vector3 KillHorizontalVelocity();
    void SetPosition(const engine::Vector3& pos);
    void Scroll(const engine::Vector3& delta);
    /// One random direction × 100 × multiplier as a change of angular velocity on every body.
    void AddRandomTorque(float multiplier);
    void SetDrag(float drag, bool external);
    /// Freezes every rigid body completely / frees them again.
    void Petrified();
    void UnPetrified();
    void MakeUnconscious();
    /// Both hands let go and may not grab for blockTime seconds.
    void ReleaseGrab(float blockTime);
    void ReleaseGrab(const engine::Object* item, float blockTime);
    /// The ground and grab bookkeeping and the ground-angle window start afresh.
    void Reset();
    /// Input comes back (the delayed call after standing idle).
    void ChangeInputState();
    /// Hides or shows the character: meshes, labels, flag, held ball, aim marker; for the kinds
    /// whose VisibilitySwitchesInput() holds, input follows.
    void disappearSelf(bool isDisappear);

    /// Drop from the sky: starts where a free fall with the remaining vertical speed reaches
    /// pos after DropSeconds(); state Spawning.
    void SpawnAt(const engine::Vector3& pos);
    /// Knock-back in place after a hit: walk stopped, input off, every segment pushed by
    /// (d.x, 0, d.z) × 5000 unless the body already falls or rises at 5 m/s or more.
    void SpawnAtCurrPos(const engine::Vector3& d);
    /// A body off the ground at rest for kRestToLand: under the top of a floor piece it is put
    /// back on top and drops in from there; on something that is no floor it is slid off,
    /// towards the rim in state Spawning, towards the centre in any other state.
    void RestOffTheGround(float dt);
    /// When a floor piece (tagged ground) lies over the body's centre, moves the body up until
    /// its lowest part is kOverFloorClearance above the piece's top, still, in state Spawning;
    /// false (and nothing done) when there is none.
    bool LiftOntoFloorAbove();
    /// The end of the wake-up time: the body rights itself. Limb colliders off for 3 s,
    /// invincibility over 2 s later, the ball back overhead and isStandUp after 0.02 s.
    /// A stand-up that comes while the body is still falling is made good on the next grounded
    /// Idle or Walk.
    void OnStand();

    // What the hit rules see of a body of either kind and do to it (see IBody).
    bool IsHitInvincible() const override { return isInvincible || isItemInvincible || isBuffInvincible; }
    void SetInvincible(bool on) override { isInvincible = on; }
    bool IsStoodUp() const override { return isStandUp; }
    void SetStoodUp(bool on) override { isStandUp = on; }
    void SetInputDisabled(bool off) override { disableInput = off; }
    void UnPetrify() override { UnPetrified(); }
    void KnockBack(const engine::Vector3& d) override;
    void DropHeldBall() override;
    void ReleaseHands() override;
    void CaptureBy(const engine::Collision& contactWithBall) override;
    /// The held ball is destroyed and one of that ball item hangs over the head in its place;
    /// nothing happens while the body holds none.
    void ReplaceHeldBall(int itemId) override;

protected:
    RagdollBody() = default;
    /// Every rigid body under the body, its spin limited to 10 rad/s; their total mass and weight.
    void InitializeBodies();
    /// The character root's arms down (the role's reach values to 0).
    virtual void PutDownHands() {}
    /// Registers the delayed calls by name (input restore, next held ball); kinds call it from
    /// their Awake.
    void Awake() override;
    /// Takes the ground and grab bookkeeping (one component, added when missing) and the limb
    /// drive on the body's object; each kind then registers itself.
    void OnEnable() override;

    /// One physics step of the shared rules, with the kinds' hooks below in between.
    void PhysicsStep();
    /// No segment gains speed faster than 1000 m/s² in one step; braking is excused.
    void LimitSpeeds();
    /// Hands, arms and feet (and with the flag hips, thighs and legs) collide or not.
    void SetLimbColliders(bool on, bool withTrunkAndLegs);
    /// The stand-up's part: the held ball back overhead (made anew if there is none) and the
    /// aim marker shown.
    void BringBallBack();

    // The kinds' differences, called from PhysicsStep, OnStand or SpawnAt as noted. The defaults
    // are a body of no particular kind: no facing, no held balls, nothing paid for a fall.
    /// Before anything else of the step: the kind's held ball, aim point and markers.
    virtual void BeforeStep() {}
    /// The limb drive's step (skipped while a replay plays).
    virtual void RunDrive();
    /// The aim and held-ball rotations; the default follows the controller's pitch and yaw.
    virtual void AimRotations(engine::Quaternion& aim, engine::Quaternion& heldBall) const;
    /// Right after the ground was read.
    virtual void AfterGroundRead() {}
    /// The controller is turned to the first landing's facing (standing: from OnStand).
    virtual void FaceFirstLanding(bool /*standing*/) {}
    /// Each step the body is in Fall after more than 1 s without ground.
    virtual void OnFallStep() {}
    /// A step without ground, after the fall rules (the player's climb is decided here).
    virtual void OnAirborne() {}
    /// A jump starts: places the spring effect below the body and bounces it.
    virtual void OnJumpStarted();
    /// Seconds after first standing idle with input off until input comes back.
    virtual float InputRestoreDelay() const { return 1.0f; }
    /// Whether the step ends right after a jump launch (the leg drive's skipLimiting).
    virtual bool EndsStepOnJumpLaunch() const { return false; }
    /// After the speed limiter.
    virtual void AfterLimit() {}
    /// Below y = -10; returns true when the body left the match and the step ends.
    virtual bool FallOff() { return false; }
    /// After the stand-up's own work.
    virtual void OnStoodUp() {}
    /// Whether disappearSelf switches the input off and on with the visibility (a bot's input
    /// comes back with its stand-up instead).
    virtual bool VisibilitySwitchesInput() const { return true; }
    /// Seconds of the spawn drop: 4 in a match, 2 in the training yard, for the player as for a
    /// bot (a newcomer who walks off the yard comes back from 20 m, not from 80).
    float DropSeconds() const;
    /// The kind's next held ball (itemId -1: its own kind), sized; null without a factory.
    virtual engine::Object* MakeHeldBall(int /*itemId*/) { return nullptr; }
    /// The ball a magic box's special draw puts in place of the held one; the kind's held ball
    /// unless the kind says otherwise.
    virtual engine::Object* MakeReplacementBall(int itemId) { return MakeHeldBall(itemId); }
    /// Hangs the held ball over the head, as a child of the character root: shown, its collider
    /// off, then placed by the kind.
    virtual void AddCanCatchToPlayer();
    /// Points the held ball's aim line at endPos and shows the marker there at uniform
    /// `markerScale`; without a held ball the marker is hidden.
    void ShowAim(float markerScale);
    /// Puts the held ball where the kind carries it.
    virtual void PlaceHeldBall() {}

private:
    void ApplyAirDrag();
    void ApplyAim();
    void ReadGround();
    void WakeUpRules();
    void FallRules();
    void ChooseState();
    bool lastPlaying_ = false;
};

}  // namespace tumble
