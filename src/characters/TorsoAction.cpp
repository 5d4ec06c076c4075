/*
 * Drives the upper body once per physics step by adding forces to the ragdoll's parts.
 * OnPhysicsStep advances two timers, picks a pose from the body's state and keeps the force it
 * returns in feedbackForce. Apart from free fall, the poses end in ApplyTorsoPose, which turns the
 * tuning's rows towards the look, lifts them, then pulls hips and head over the ball. Both timers
 * scale that lift, so they must advance before the pose runs. The pose methods use human and
 * ragdoll without testing them and rely on the check in OnPhysicsStep.
 */
#include "characters/TorsoAction.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "characters/AbstractBodyController.h"
#include "characters/BodyMotion.h"
#include "characters/CollisionProbe.h"
#include "characters/Ragdoll.h"
#include "characters/RagdollBody.h"
#include "core/Extensions.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"

namespace tumble {

using engine::Vector3;
using RoleState = GameConstants::RoleState;
namespace Math3 = engine::Math3;
namespace Mathf = engine::Mathf;

namespace {

const BodyEntity& PartOf(const Ragdoll& rag, TorsoTuning::Segment segment) {
    switch (segment) {
        case TorsoTuning::Segment::Head: return rag.partHead;
        case TorsoTuning::Segment::Chest: return rag.partChest;
        case TorsoTuning::Segment::Waist: return rag.partWaist;
        case TorsoTuning::Segment::Hips: return rag.partHips;
        case TorsoTuning::Segment::LeftThigh: return rag.partLeftThigh;
        case TorsoTuning::Segment::RightThigh: return rag.partRightThigh;
    }
    return rag.partHead;
}

}  // namespace

TorsoTuning TorsoTuning::Player() {
    // The whole trunk and the thighs turn stiffly with the head's tonus and each carries the
    // same fifth of 0.8 × weight × 2, so the player's figure stands like a post.
    using S = Segment;
    TorsoTuning t;
    // With trunkGrip false in each row, torsoTonus and the wake-up grip have no effect here, and
    // with bendPitch 0 neither has the idle sway. At full grip and a level look a row lifts 2 ×
    // 0.8 × 0.2 = 0.32 of the weight, the six together 1.92. A liftDown of 0 takes this to nothing
    // when looking fully down.
    t.rows = {
        {S::Head, false, false, 4.0f, 20.0f, 0.0f, 0.2f, 0.0f},
        {S::Chest, false, true, 40.0f, 160.0f, 0.0f, 0.2f, 0.0f},
        {S::Waist, false, true, 40.0f, 160.0f, 0.0f, 0.2f, 0.0f},
        {S::Hips, false, true, 40.0f, 160.0f, 0.0f, 0.2f, 0.0f},
        {S::LeftThigh, false, true, 4.0f, 20.0f, 0.0f, 0.2f, 0.0f},
        {S::RightThigh, false, true, 4.0f, 20.0f, 0.0f, 0.2f, 0.0f},
    };
    return t;
}

TorsoAction::TorsoAction(RagdollBody& body, Ragdoll& rag, BodyMotion& owner, const TorsoTuning& tune)
    : tuning(tune), human(&body), ragdoll(&rag), motion(&owner) {}

void TorsoAction::OnPhysicsStep() {
    RagdollBody* body = human.Get();
    if (!body || !ragdoll) return;
    const float dt = engine::Time::fixedDeltaTime();
    timeSinceUnconsious += dt;
    timeSinceOffGround += dt;
    // Cleared after the increment, so an airborne step always sees 0 and lifts at 0.8 strength.
    // After landing the factor climbs by 0.2 per second: 0.9 after half a second, 1 after a full
    // one.
    if (!body->onGround) timeSinceOffGround = 0.0f;
    // Cleared first so that the states without a pose hand no stale reaction to the legs.
    feedbackForce = Vector3(0.0f);

    RoleState state = body->state;
    // A body carried by another stands in its grip rather than flailing.
    if (state == RoleState::Fall && body->grabbedByHuman) state = RoleState::Idle;
    switch (state) {
        case RoleState::Idle:
        case RoleState::Slide: feedbackForce = IdleAnimation(); break;
        case RoleState::Walk:
        case RoleState::Jump: feedbackForce = ApplyTorsoPose(1.0f, 1.0f, 0.0f, 1.0f); break;
        case RoleState::Climb: feedbackForce = ClimbAnimation(); break;
        case RoleState::Fall: feedbackForce = ApplyTorsoPose(0.5f, 1.0f, 0.0f, 0.3f); break;
        case RoleState::FreeFall: feedbackForce = FreeFallAnimation(); break;
        // Held at 0 for as long as the body is unconscious, so the fade-in of the lift counts from
        // the first step awake.
        case RoleState::Unconscious: timeSinceUnconsious = 0.0f; break;
        case RoleState::Dead:
        case RoleState::Spawning: break;
    }
}

Vector3 TorsoAction::IdleAnimation() {
    idleAnimationPhase = MathUtils::Wrap(idleAnimationPhase + engine::Time::deltaTime() / idleAnimationDuration, 1.0f);
    // The sway leans the trunk forwards and back once per period (only a trunk that bends shows it).
    const float bend = Mathf::Lerp(1.0f, -0.5f, std::sin(2.0f * Mathf::PI * idleAnimationPhase) * 0.5f + 0.5f);
    // The bend is 0.25 at phase 0, -0.5 at phase 0.25 and 1 at phase 0.75, so the sway reaches
    // twice as far one way as the other.
    return ApplyTorsoPose(1.0f, 1.0f, bend, 1.0f);
}

Vector3 TorsoAction::StandAnimation() { return ApplyTorsoPose(1.0f, 1.0f, 0.0f, 1.0f); }
// OnPhysicsStep passes the same numbers for Jump and Fall straight to ApplyTorsoPose, so a change
// to a pose has to be made in both places.
Vector3 TorsoAction::JumpAnimation() { return ApplyTorsoPose(1.0f, 1.0f, 0.0f, 1.0f); }
Vector3 TorsoAction::FallAnimation() { return ApplyTorsoPose(0.5f, 1.0f, 0.0f, 0.3f); }

Vector3 TorsoAction::ClimbAnimation() {
    RagdollBody* body = human.Get();
    AbstractBodyController* controls = body->Controller();
    Ragdoll* rag = ragdoll.Get();
    const float pitch = controls ? controls->targetPitchAngle : 0.0f;
    // Pitch 10 or below gives 0 and 70 or above gives 1. A pitch of 40 gives 0.5, hence a lift of
    // 0.2 + 0.8 × 0.5 = 0.6.
    const float t = Mathf::Clamp01((pitch - 10.0f) / 60.0f);
    auto holdsOrAsks = [](const BodyEntity& hand, bool asked) {
        CollisionProbe* s = hand.sensor.Get();
        return asked || (s && s->grabJoint);
    };
    // The trunk grips only when both hands hold something or are asked to. With one hand, or
    // without a controller, the tonus is 0 and rows with trunkGrip neither turn nor lift.
    const bool both = controls && holdsOrAsks(rag->partLeftHand, controls->leftGrab) &&
                      holdsOrAsks(rag->partRightHand, controls->rightGrab);
    return ApplyTorsoPose(both ? 1.0f : 0.0f, 1.0f, 0.0f, 0.2f + 0.8f * t);
}

Vector3 TorsoAction::FreeFallAnimation() {
    RagdollBody* body = human.Get();
    Ragdoll* rag = ragdoll.Get();
    body->AddRandomTorque(0.01f);
    // Swings between -0.1 and 0.1 about every 2.1 s. Hips and chest get opposite forces of that
    // share of the weight, so the pair bends the trunk without changing how fast the body falls.
    const float s = std::sin(engine::Time::time() * 3.0f) * 0.1f;
    const Vector3 down = Vector3(0.0f, -1.0f, 0.0f) * body->weight;
    if (auto* hips = rag->partHips.rigidbody.Get()) Extensions::SafeAddForce(*hips, down * s);
    if (auto* chest = rag->partChest.rigidbody.Get()) Extensions::SafeAddForce(*chest, down * -s);
    // The forces on hips and chest cancel out, so the legs have nothing to balance.
    return Vector3(0.0f);
}

Vector3 TorsoAction::ApplyTorsoPose(float torsoTonus, float headTonus, float torsoBend, float lift) {
    RagdollBody* body = human.Get();
    Ragdoll* rag = ragdoll.Get();
    AbstractBodyController* controls = body->Controller();
    const float pitchIn = controls ? controls->targetPitchAngle : 0.0f;
    const float yaw = controls ? controls->targetYawAngle : 0.0f;

    // Lift fades in over 3 s after waking and is reduced in the air, so a body that just came
    // round does not spring up like a puppet; a gripping trunk takes a second to grip again.
    const float k = Mathf::Clamp01(timeSinceUnconsious / 3.0f) * Mathf::Clamp01(timeSinceOffGround * 0.2f + 0.8f) * lift;
    const float trunkGrip = Mathf::Clamp01(timeSinceUnconsious) * torsoTonus;
    auto gripOf = [&](const TorsoTuning::Row& row) { return row.trunkGrip ? trunkGrip : headTonus; };
    float pitch = pitchIn;
    // Halves the distance to -80 while something is held: a pitch of 0 becomes -40, 80 becomes 0,
    // and -80 stays as it is.
    if (body->hasGrabbed) pitch = (pitch + 80.0f) * 0.5f - 80.0f;

    const bool grounded = body->onGround || body->state == RoleState::Climb;
    // Every row turns by the one yaw, and rows of equal bend by the same look: each distinct
    // look is made once (rows whose pitch has the same bits get the same rotation).
    const engine::Quaternion yawTurn = Math3::AngleAxis(yaw, Math3::Up());
    float lookPitch = 0.0f;
    engine::Quaternion look(1.0f, 0.0f, 0.0f, 0.0f);
    // Needed because a first row with pitch 0 would match the starting lookPitch and take the
    // identity rotation, losing the yaw.
    bool haveLook = false;
    // Only the last look is remembered, so rows of equal pitch share it only when they follow one
    // another.
    for (const TorsoTuning::Row& row : tuning.rows) {
        if (row.groundedOnly && !grounded) continue;
        const float grip = gripOf(row);
        const float rowPitch = pitch + row.bendPitch * torsoBend;
        if (!haveLook || std::bit_cast<uint32_t>(rowPitch) != std::bit_cast<uint32_t>(lookPitch)) {
            look = Math3::EulerAfterYaw(yawTurn, rowPitch, 0.0f);
            lookPitch = rowPitch;
            haveLook = true;
        }
        BodyMotion::AlignLook(PartOf(*rag, row.segment), look, row.spring * grip, row.damping * grip);
    }

    // Looking up while holding things lifts less; looking down takes the lift away entirely.
    const float y = body->targetDirection.y;
    // Blends each row from liftLevel at 0 towards liftDown at 1, and also weakens the pull over
    // the ball.
    float yl;
    if (y > 0.0f) {
        yl = y * 0.25f;
        auto holdsBody = [](const BodyEntity& hand) {
            CollisionProbe* s = hand.sensor.Get();
            return s && s->grabBody;
        };
        // Each hand holding a body multiplies by 1.5. Looking straight up gives 0.25, with one
        // such hand 0.375 and with both 0.5625, which cuts a share of 0.2 to 0.0875.
        if (body->onGround && holdsBody(rag->partLeftHand)) yl *= 1.5f;
        if (body->onGround && holdsBody(rag->partRightHand)) yl *= 1.5f;
    } else {
        yl = -y;
    }

    if (controls && controls->leftGrab) UnblockArmBehindTheBack(rag->partLeftHand, -1.0f);
    if (controls && controls->rightGrab) UnblockArmBehindTheBack(rag->partRightHand, 1.0f);

    Vector3 lifted(0.0f);
    for (const TorsoTuning::Row& row : tuning.rows) {
        const Vector3 L = Vector3(0.0f, 1.0f, 0.0f) * 2.0f * gripOf(row) * k * body->weight * 0.8f *
                          Mathf::Lerp(row.liftLevel, row.liftDown, yl);
        if (auto* rb = PartOf(*rag, row.segment).rigidbody.Get()) Extensions::SafeAddForce(*rb, L);
        lifted += L;
    }

    engine::Rigidbody* ball = rag->partBall.rigidbody.Get();
    if (ball) {
        // At yl = 1 the hips keep a quarter of their pull while the head, which starts at a fifth
        // of the hips' strength, loses all of it. This lets the body lean over when looking down.
        if (auto* hips = rag->partHips.rigidbody.Get())
            StabilizeHorizontal(*hips, *ball, k * (1.0f - 0.75f * std::min(std::fabs(yl), 1.0f)));
        if (auto* head = rag->partHead.rigidbody.Get())
            StabilizeHorizontal(*head, *ball, k * 0.2f * (1.0f - std::min(std::fabs(yl), 1.0f)));
    }
    return -lifted;
}

void TorsoAction::UnblockArmBehindTheBack(const BodyEntity& hand, float direction) {
    Ragdoll* rag = ragdoll.Get();
    engine::Collider* handCol = hand.collider.Get();
    engine::Collider* headCol = rag->partHead.collider.Get();
    engine::Object* chest = rag->partChest.transform.Get();
    if (!handCol || !headCol || !chest) return;
    const Vector3 v =
        chest->transform().InverseTransformDirection(handCol->bounds().center - headCol->bounds().center);
    // Three factors grow from 0 to 1 as the hand goes behind the head, crosses to the other side
    // and rises to head height. If one of them is 0 nothing is pushed. For the right hand at (0,
    // -0.2, -0.05) each is 0.5, so the product is 0.125 and the push 25.
    const float a = Mathf::InverseLerp(0.0f, -0.1f, v.z);
    const float b = Mathf::InverseLerp(0.1f, -0.1f, v.x * direction);
    const float c = Mathf::InverseLerp(-0.3f, -0.1f, v.y);
    if (a * b * c <= 0.0f) return;
    const float s = a * b * c * direction;
    const Vector3 right = chest->transform().right();
    // Head and hand get equal and opposite pushes along the chest's right axis, so freeing the arm
    // does not shove the whole body sideways.
    if (auto* head = rag->partHead.rigidbody.Get()) Extensions::SafeAddForce(*head, right * -s * 200.0f);
    if (auto* rb = hand.rigidbody.Get()) Extensions::SafeAddForce(*rb, right * s * 200.0f);
}

void TorsoAction::StabilizeHorizontal(engine::Rigidbody& top, engine::Rigidbody& bottom, float multiplier) {
    const float dt = engine::Time::fixedDeltaTime();
    const Vector3 b = bottom.position() + bottom.velocity() * dt;
    // The top is predicted three steps ahead but the bottom only one. The extra steps damp the
    // pull: a top already closing in fast is pulled less, or held back, instead of swinging past.
    const Vector3 d = b - top.position() - top.velocity() * dt * 3.0f;
    // Height is dropped so that this never lifts or presses. With mass 10, an offset of 0.01, a
    // step of 0.02 and multiplier 1 the force is 10 × 0.01 / 0.02 = 5.
    const Vector3 F = Vector3(d.x, 0.0f, d.z) * top.mass() / dt * multiplier;
    Extensions::SafeAddForce(top, F);
    Extensions::SafeAddForce(bottom, -F);
}

}  // namespace tumble
