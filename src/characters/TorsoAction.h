#pragma once
#include <vector>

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

/// How the torso pose holds the trunk: one row per segment it turns towards the look and lifts.
/// The player holds every segment stiffly with the head's tonus; a bot's trunk bends with the
/// idle sway and grips with the torso's tonus, regaining its grip over the first second after
/// waking.
struct TorsoTuning {
    enum class Segment { Head, Chest, Waist, Hips, LeftThigh, RightThigh };
    struct Row {
        Segment segment;
        /// The turn and the lift follow the torso's tonus times the wake-up grip (0 to 1 over the
        /// first second awake) instead of the head's tonus.
        bool trunkGrip = false;
        /// Turned only while the body stands on the ground (or climbs); lifted always.
        bool groundedOnly = true;
        float spring = 0.0f;   ///< look spring per unit of grip
        float damping = 0.0f;  ///< look damping per unit of grip
        float bendPitch = 0.0f;  ///< degrees added to the look pitch per unit of bend
        /// Share of 0.8 × weight × 2 × grip lifting it, looking level and looking fully down
        /// (or up, a quarter as strongly); interpolated between.
        float liftLevel = 0.0f;
        float liftDown = 0.0f;
    };
    std::vector<Row> rows;  ///< turned in this order, then lifted in this order

    /// The player's trunk.
    static TorsoTuning Player();
};

/// A body's torso drive: keeps the upper body upright and turned where the body looks, lifts the
/// trunk with a share of the body's weight (handing the opposite force to the legs as
/// feedbackForce), holds hips and head over the ball, frees an arm folded behind the back and
/// makes the body wobble in free fall. The kinds differ only in how the pose holds the trunk
/// (TorsoTuning).
///
/// Owned by the body's BodyMotion; keeps handles to the body and its ragdoll.
class TorsoAction {
public:
    TorsoAction(RagdollBody& body, Ragdoll& ragdoll, BodyMotion& motion,
                const TorsoTuning& tuning = TorsoTuning::Player());
    virtual ~TorsoAction() = default;

    TorsoTuning tuning;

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
    /// torsoTonus and torsoBend act only on the rows that grip with the trunk or bend.
    engine::Vector3 ApplyTorsoPose(float torsoTonus, float headTonus, float torsoBend, float lift);
    /// Pushes a hand that got behind the head towards the other side back out.
    void UnblockArmBehindTheBack(const BodyEntity& hand, float direction);
    /// Pulls `top` horizontally over where `bottom` is going, and `bottom` the other way.
    void StabilizeHorizontal(engine::Rigidbody& top, engine::Rigidbody& bottom, float multiplier);
};

}  // namespace tumble
