/*
 * Drives a ragdoll's two arms with forces, once per physics step. OnPhysicsStep settles the arm
 * pitch and extension from the body's state, works out a target point for each hand and hands both
 * to ProcessHand. That switches the hand's sensor to grab or not, then either reaches (FindTarget,
 * PlaceHand, LiftBody) or lets the arm swing or rest. Solve turns the distance to the target into
 * an acceleration within a force budget. Each hand keeps its own ScanMem between steps, while the
 * pitch and look direction are shared by both.
 */
#include "characters/HandAction.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "characters/AbstractBodyController.h"
#include "characters/BodyMotion.h"
#include "characters/ColliderController.h"
#include "characters/CollisionProbe.h"
#include "characters/LegAction.h"
#include "characters/Ragdoll.h"
#include "characters/RagdollBody.h"
#include "core/Extensions.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace tumble {

using engine::Vector3;
using RoleState = GameConstants::RoleState;
namespace Math3 = engine::Math3;
namespace Mathf = engine::Mathf;

namespace {

constexpr const char* kTag = "HandAction";
// Stands for "cannot be reached" where a time is expected, so it loses against a shorter time when
// Solve compares its two candidates.
constexpr float kNoSolution = 10000.0f;
constexpr float kMaxSearchRadius = 0.5f;  // m: the widest of the hand's target casts
const Vector3 kUp(0.0f, 1.0f, 0.0f);
const Vector3 kDown(0.0f, -1.0f, 0.0f);

// A part without an object counts as standing at the world origin, so callers need no null check.
Vector3 PosOf(const BodyEntity& part) {
    engine::Object* o = part.transform.Get();
    return o ? o->transform().position() : Vector3(0.0f);
}

Vector3 UpOf(const BodyEntity& part) {
    engine::Object* o = part.transform.Get();
    return o ? o->transform().up() : kUp;
}

void Force(const BodyEntity& part, const Vector3& f) {
    if (engine::Rigidbody* rb = part.rigidbody.Get()) Extensions::SafeAddForce(*rb, f);
}

bool Finite(float f) { return std::isfinite(f); }

}  // namespace

HandAction::HandAction(RagdollBody& body, Ragdoll& rag, BodyMotion& owner, const HandTuning& tune)
    : tuning(tune), human(&body), ragdoll(&rag), motion(&owner) {}

// With `drop` the ball is forgotten as well as hidden. Without it canCatch keeps the ball, so the
// link outlasts the state that hid it. The body must exist; OnPhysicsStep checks that first.
void HandAction::HideHeldBall(bool drop) {
    RagdollBody* body = human.Get();
    if (engine::Object* ball = body->canCatch.Get()) ball->SetActive(false);
    if (drop) body->canCatch.Reset();
    if (engine::Object* quad = body->Quad.Get()) quad->SetActive(false);
}

void HandAction::OnPhysicsStep() {
    RagdollBody* body = human.Get();
    Ragdoll* rag = ragdoll.Get();
    AbstractBodyController* controls = body ? body->Controller() : nullptr;
    if (!body || !rag || !controls) return;

    if (body->IsModelCopy()) {
        controls->leftExtend = controls->rightExtend = 0.0f;
    } else {
        // While the throw swing runs, the pitch is not read from the controls, since that would
        // overwrite the angle the swing builds up from step to step.
        if (!body->isLayDownAnimation()) targetPitchAngle = controls->targetPitchAngle;
        auto liftBoth = [&] {
            controls->leftExtend = controls->rightExtend = 1.0f;
            targetPitchAngle = -90.0f;
        };
        // Runs after the pitch was read, so that raising the arms can override it with -90. States
        // that do not touch the extension leave the value the controls already hold.
        switch (body->state) {
            case RoleState::Spawning:
            case RoleState::Fall:
            case RoleState::Unconscious:
            case RoleState::Dead:
                controls->leftExtend = controls->rightExtend = 0.0f;
                HideHeldBall(false);
                break;
            case RoleState::Idle:
                if (body->isStandUp && body->isLift()) liftBoth();
                break;
            case RoleState::Walk:
            case RoleState::Jump:
                if (body->isLift()) {
                    // With raiseWhileMovingAfterStandUp off, a lifting body raises its arms while
                    // moving whether it stands up or not; with it on, isStandUp must be true, as
                    // in Idle.
                    if (body->isStandUp || !tuning.raiseWhileMovingAfterStandUp) liftBoth();
                } else {
                    HideHeldBall(true);
                }
                break;
            case RoleState::Climb:
            case RoleState::Slide:
            case RoleState::FreeFall:
                if (!body->isLift()) {
                    controls->leftExtend = controls->rightExtend = 0.0f;
                    HideHeldBall(true);
                }
                break;
        }
        if (body->isLayDownAnimation()) {
            // The throw swings the arms down from overhead; it ends once they point ahead.
            targetPitchAngle = std::clamp(targetPitchAngle + 10.0f, -90.0f, 90.0f);
            // Starting at -90, the 17th step reaches exactly 80, which does not end the swing yet;
            // the 18th reaches 90 and does.
            if (targetPitchAngle > 80.0f) body->setIsLayDownAnimation(false);
        }
    }

    const float yaw = controls->targetYawAngle;
    const engine::Quaternion yawTurn = Math3::AngleAxis(yaw, Math3::Up());
    const engine::Quaternion Q = Math3::EulerAfterYaw(yawTurn, targetPitchAngle, 0.0f);
    lookYaw_ = Math3::EulerAfterYaw(yawTurn, 0.0f, 0.0f);
    // Moves the hand target forward as a grounded body looks down, so the hands clear the body:
    // 0.2 at a pitch of 45 degrees, 0.4 at 90.
    float N = (body->onGround && targetPitchAngle > 0.0f) ? targetPitchAngle * 0.4f / 90.0f : 0.0f;

    const Vector3 chest = PosOf(rag->partChest);
    // The distance is squared, so 6.0 means about 2.45 m. A hand stretched farther than that from
    // the chest may not grab.
    const bool leftNear = Math3::SqrMagnitude(PosOf(rag->partLeftHand) - chest) <= 6.0f;
    const bool rightNear = Math3::SqrMagnitude(PosOf(rag->partRightHand) - chest) <= 6.0f;

    // Gives the world point a hand should go to: an anchor chosen by the mode, plus the reach
    // along the look direction. The mode can differ between a holding and a free hand. `side` is
    // negative for the left hand and turns with the yaw only, so looking up or down does not tilt
    // the anchor.
    auto target = [&](const BodyEntity& arm, const BodyEntity& hand, float side, float extend) {
        CollisionProbe* sensor = hand.sensor.Get();
        const bool holding = sensor && sensor->grabJoint;
        const TargetingMode mode = holding ? grabTargetingMode : targetingMode;
        const Vector3 reach = Q * Vector3(0.0f, 0.0f, extend * rag->handLength);
        switch (mode) {
            case TargetingMode::Shoulder: return PosOf(arm) + reach;
            case TargetingMode::Chest: return chest + lookYaw_ * Vector3(side, 0.15f, 0.0f) + reach;
            case TargetingMode::Hips: {
                // Lowers the anchor as the look goes down: at 90 degrees the height above the hips
                // falls from 0.65 to 0.35. Looking up leaves it unchanged.
                const float u = targetPitchAngle > 0.0f ? targetPitchAngle * -0.3f / 90.0f : 0.0f;
                return PosOf(rag->partHips) + lookYaw_ * Vector3(side, u + 0.65f, N) + reach;
            }
            case TargetingMode::Ball: {
                const float u = targetPitchAngle > 0.0f ? targetPitchAngle * -0.2f / 90.0f : 0.0f;
                // A holding hand is kept close in while climbing so the body can pull itself up.
                if (holding) N = body->IsClimbing() ? -0.2f : 0.0f;
                return PosOf(rag->partBall) + lookYaw_ * Vector3(side, u + 0.7f, N) + reach;
            }
        }
        return PosOf(arm) + reach;
    };
    const Vector3 leftTarget = target(rag->partLeftArm, rag->partLeftHand, -0.2f, controls->leftExtend);
    const Vector3 rightTarget = target(rag->partRightArm, rag->partRightHand, 0.2f, controls->rightExtend);

    const float legPhase = motion && motion->legs ? motion->legs->legPhase : 0.0f;
    // The left arm runs half a cycle ahead of the right, so the two swing in opposition while
    // walking.
    ProcessHand(leftMem, rag->partLeftArm, rag->partLeftForearm, rag->partLeftHand, leftTarget, controls->leftExtend,
                tuning.grabs && controls->leftGrab && leftNear, legPhase + 0.5f, false);
    ProcessHand(rightMem, rag->partRightArm, rag->partRightForearm, rag->partRightHand, rightTarget,
                controls->rightExtend, tuning.grabs && controls->rightGrab && rightNear, legPhase, true);
}

// Runs in two parts. First the grab timer decides the sensor's `grab` switch, which the sensor
// acts on when it touches something. Then the extension picks the movement: above 0.2 the hand
// reaches for worldPos, otherwise the arm swings in Walk and rests in other states.
void HandAction::ProcessHand(ScanMem& mem, const BodyEntity& arm, const BodyEntity& forearm, const BodyEntity& hand,
                             Vector3 worldPos, float extend, bool grab, float animationPhase, bool right) {
    RagdollBody* body = human.Get();
    AbstractBodyController* controls = body->Controller();
    CollisionProbe* sensor = hand.sensor.Get();
    if (!sensor) return;
    const float dt = engine::Time::fixedDeltaTime();

    // The farther the look moved since the last release, the longer before the hand grabs
    // again, so a hand that lets go of a ledge does not snap straight back onto it.
    const double a = std::fabs(static_cast<double>(controls->targetPitchAngle) - mem.grabAngle) * 0.14 / 80.0 + 0.1;
    // `a` is the first of two waits, counted from the last release. With an unchanged pitch it is
    // 0.1 s, and after a turn of 80 degrees 0.24 s. Past `a` the hand is armed and its search
    // restarts at the shoulder each step; past twice `a`, so 0.2 s or 0.48 s, the switch goes on.
    bool armed = false;
    if (grab) {
        if (sensor->grab) {
            armed = true;
        } else if (a < mem.grabTime) {
            armed = true;
            mem.pos = PosOf(arm);
        }
    }
    // The timer runs on while the hand is free as well as while it holds. Only the step in which
    // an active grab is no longer wanted resets it and notes the pitch, which is what the next
    // wait is measured against.
    if (armed || !sensor->grab) {
        mem.grabTime += dt;
    } else {
        mem.grabTime = 0.0f;
        mem.grabAngle = controls->targetPitchAngle;
    }
    sensor->grab = armed && 2.0 * a < mem.grabTime;

    if (extend > 0.2f) {
        // The sensor gets both points: this one is the wish before any snapping, while
        // grabPosition below is where the hand was really sent.
        sensor->targetPosition = worldPos;
        mem.shoulder = PosOf(arm);
        mem.hand = PosOf(hand);
        // Searches only with a free hand. FindTarget writes the sensor's grabFilter through the
        // reference, so skipping it while a joint exists also keeps the filter that belongs to the
        // current hold.
        if (!sensor->grabJoint) worldPos = FindTarget(mem, worldPos, sensor->grabFilter);
        PlaceHand(arm, hand, worldPos, true, static_cast<bool>(sensor->grabJoint), sensor->grabBody.Get());
        if (engine::Rigidbody* held = sensor->grabBody.Get()) LiftBody(hand, *held);
        sensor->grabPosition = worldPos;
        return;
    }
    // A lowered arm has no target, so a filter left from the last reach must not restrict the next
    // grab.
    sensor->grabFilter.Reset();
    if (body->state == RoleState::Walk) {
        AnimateHand(arm, forearm, hand, animationPhase, 1.0f, right);
        return;
    }
    if (!tuning.restsWhenIdleOrDown &&
        (body->state == RoleState::Idle || body->state == RoleState::Spawning || body->state == RoleState::Unconscious))
        return;
    // The resting pose turns the upper arm's up axis against the heading and the forearm's along
    // it. In FreeFall the pull is ten times weaker, 2 instead of 20, so the arms stay loose.
    const Vector3 d = Extensions::ZeroY(body->targetDirection);
    const float s = body->state == RoleState::FreeFall ? 2.0f : 20.0f;
    BodyMotion::AlignToVector(arm, UpOf(arm), -d, s);
    BodyMotion::AlignToVector(forearm, UpOf(forearm), d, s);
}

// Looks for something to hold along the hand's path and returns the point to steer to. A close hit
// snaps: its exact point is returned and its collider becomes the filter. A farther one only bends
// the path and leaves the filter empty. With no hit the wanted position comes back unchanged.
Vector3 HandAction::FindTarget(ScanMem& mem, const Vector3& worldPos, engine::Handle<engine::Collider>& targetCollider) {
    targetCollider.Reset();
    // The search runs at most 0.3 m ahead of the hand per step, so it sweeps the hand's path
    // rather than jumping to the target.
    const Vector3 desired = mem.hand + Math3::ClampMagnitude(worldPos - mem.hand, 0.3f);
    const Vector3 along = desired - mem.pos;
    const float L = Math3::Magnitude(along);
    const Vector3 dir = Math3::Normalized(along);
    const int layers = motion ? motion->grabLayers : 0;

    bool found = false;
    float best = 0.0f;
    Vector3 bestPoint(0.0f);
    engine::Collider* bestCollider = nullptr;
    // Nothing on the grab layers near the whole path: none of the casts below can find a thing.
    if (L > 1e-6f && engine::Physics::SphereCastMayHit(mem.pos, kMaxSearchRadius, dir, L, layers,
                                                       engine::QueryTriggerInteraction::Ignore)) {
        // Sweeps with ever thicker spheres. Equal scores keep the earlier hit, so the thinner
        // sweep wins a tie.
        for (float radius = 0.05f; radius <= kMaxSearchRadius; radius += 0.05f) {
            for (const engine::RaycastHit& hit : engine::Physics::SphereCastAll(
                     mem.pos, radius, dir, L, layers, engine::QueryTriggerInteraction::Ignore)) {
                if (!hit.collider) continue;
                // Lower is better. An ordinary hit 0.1 m off at radius 0.05 scores 0.105; one
                // tagged Target, 0.5 m off at radius 0.3, scores 0.53 / 100 = 0.0053 and still
                // wins.
                float score = radius / 10.0f + Math3::Magnitude(desired - hit.point);
                if (hit.collider->object().CompareTag("Target")) {
                    score /= 100.0f;
                } else {
                    // Ordinary surfaces count only in the thinner sweeps and within about 45
                    // degrees of the wanted direction as seen from the shoulder, so the hand is
                    // not drawn to things beside its path. Tagged targets skip both tests.
                    if (radius > 0.2f) continue;
                    if (glm::dot(Math3::Normalized(worldPos - mem.shoulder), Math3::Normalized(hit.point - mem.shoulder)) <
                        0.7f)
                        continue;
                }
                if (!found || score < best) {
                    found = true;
                    best = score;
                    bestPoint = hit.point;
                    bestCollider = hit.collider;
                }
            }
        }
    }
    Vector3 result = worldPos;
    if (found) {
        const Vector3 v = bestPoint - desired;
        // How far the hit lies off the swept stretch, not how far along it; this decides between
        // snapping and pulling.
        const float m = Math3::Distance(bestPoint, Math3d::ProjectPointOnLineSegment(mem.pos, desired, bestPoint));
        if (bestCollider->object().CompareTag("Target")) {
            if (m < targetSnap && Math3::Distance(mem.hand, bestPoint) < 0.5f) {
                result = bestPoint;
                targetCollider = bestCollider;
            } else {
                // The pull weight is 0 at a distance of targetPull and 1 at targetSnap, so it
                // grows without a jump into the snap. Ordinary surfaces use their own pair of
                // distances below.
                result = desired + v * Mathf::InverseLerp(targetPull, targetSnap, m);
            }
        } else if (m < regularSnap && Math3::Magnitude(v) < 0.1f) {
            result = bestPoint;
            targetCollider = bestCollider;
        } else {
            result = desired + v * Mathf::InverseLerp(regularPull, regularSnap, m);
        }
    }
    // The next sweep starts where this one ended, so consecutive steps cover the path without a
    // gap.
    mem.pos = desired;
    return result;
}

// Pushes the hand towards worldPos and gives the opposite force to the rest of the body, so the
// reach itself adds no net force to the ragdoll. A free hand pushes off the hips; a holding hand
// shares its pull between chest and ball.
void HandAction::PlaceHand(const BodyEntity& /*arm*/, const BodyEntity& hand, const Vector3& worldPos, bool /*active*/,
                           bool grabbed, engine::Rigidbody* grabbedBody) {
    RagdollBody* body = human.Get();
    Ragdoll* rag = ragdoll.Get();
    AbstractBodyController* controls = body->Controller();
    engine::Rigidbody* handRb = hand.rigidbody.Get();
    engine::Rigidbody* ballRb = rag->partBall.rigidbody.Get();
    if (!handRb || !ballRb) return;

    const Vector3 offset = worldPos - handRb->worldCenterOfMass();
    // Measured against the ball, so the body's own travel does not count as hand speed to be
    // braked.
    const Vector3 v = handRb->velocity() - ballRb->velocity();
    float m = armMass;
    float budget = maxForce;
    if (grabbed) {
        // A holding hand also has to move what hangs on it: half the held body's mass, at most
        // bodyMass, or the full bodyMass when it holds something without a rigid body.
        m += grabbedBody ? std::clamp(grabbedBody->mass() * 0.5f, 0.0f, bodyMass) : bodyMass;
        // Looking further down gives more strength for pulling up: grabMaxForce up to 50 degrees,
        // halfway at 65, climbMaxForce from 80.
        budget = grabMaxForce +
                 (climbMaxForce - grabMaxForce) * Mathf::Clamp01((controls->targetPitchAngle - 50.0f) / 30.0f);
    }
    // Solve works in accelerations, so the force budget is divided by the mass and the result
    // multiplied by it again. The constant upward force comes on top and is not part of the
    // budget.
    Vector3 F = Solve(offset, v, budget / m, 0.1f) * m + kUp * gravityForce;
    float limit = 600.0f;
    // Being held by someone who climbs strengthens the arms by 1.7 and doubles the limit on the
    // vertical pull below.
    if (IBody* holder = body->grabbedByHuman.Get(); holder && holder->state == RoleState::Climb) {
        F *= 1.7f;
        limit = 1200.0f;
    }
    if (!grabbed) {
        Extensions::SafeAddForce(*handRb, F);
        Force(rag->partHips, -F);
        return;
    }
    // A holding hand pulls the body after it: mostly through the chest when the hand is above
    // the hips' reach, through the ball when it is low.
    const Vector3 dir = Math3::Normalized(Extensions::ZeroY(body->targetDirection));
    // Fb is F without its part against the heading. With the heading along +z, a force of (0, 0,
    // -100) becomes zero and (0, 0, 100) stays as it is.
    const Vector3 Fb = F - dir * std::min(0.0f, glm::dot(dir, F));
    const Vector3 Fv(0.0f, F.y, 0.0f);
    // Scales the pull while climbing: none up to a pitch of 10 degrees, half at 40, all from 70.
    // Other states get the full pull.
    const float k =
        body->state == RoleState::Climb ? Mathf::Clamp01((controls->targetPitchAngle - 10.0f) / 60.0f) : 1.0f;
    // Blends the two splits by the target's height over the hand: 0 from half a metre below, 1
    // from half a metre above. At 1 the chest takes a quarter of -F and the ball three quarters.
    const float w = Mathf::Clamp01(offset.y + 0.5f);
    Vector3 C = k * Math3::Lerp(-0.1f * F - 0.5f * Fv - 0.25f * Fb, -0.25f * F, w);
    Vector3 B = k * Math3::Lerp(-0.2f * Fv - 0.4f * Fb, -0.75f * F, w);
    // Caps the vertical pull by scaling both forces alike, which keeps their directions and ratio.
    // With the limit at 600, a sum of 1200 halves both, sideways parts included.
    const float up = std::fabs(C.y + B.y);
    if (up > limit) {
        C *= limit / up;
        B *= limit / up;
    }
    Force(rag->partChest, C);
    Extensions::SafeAddForce(*ballRb, B);
    // The hand gets the exact counterforce of the two capped forces, so the three add up to zero.
    Extensions::SafeAddForce(*handRb, -C - B);
}

void HandAction::LiftBody(const BodyEntity& hand, engine::Rigidbody& held) {
    RagdollBody* body = human.Get();
    Ragdoll* rag = ragdoll.Get();
    // A body must not lift what it stands on, or it would raise itself along with it.
    if (ColliderController* ground = body->groundManager.Get(); ground && ground->IsStanding(&held.object())) return;
    if (held.object().CompareTag("NoLift")) return;
    const float f = Mathf::InverseLerp(0.0f, 100.0f, held.mass());
    const Vector3 t = body->LiftDirection();
    // The push works in all horizontal directions, but a downward lift direction counts as zero,
    // so a held body is never pressed down.
    const Vector3 P(t.x * maxPushForce, std::max(0.0f, t.y) * maxLiftForce, t.z * maxPushForce);
    // Heavier bodies get more, nearer ones too. With a mass of 50 and a centre 1 m from the hand
    // the factor is 0.75 / 2 = 0.375.
    const Vector3 F = P * (0.5f * f + 0.5f) / (Math3::Distance(PosOf(hand), held.worldCenterOfMass()) + 1.0f);
    Extensions::SafeAddForce(held, F);
    // Hand and chest each take half the reaction, so lifting has its cost in the lifter's balance.
    Force(hand, -0.5f * F);
    Force(rag->partChest, -0.5f * F);
    const Vector3 w = held.angularVelocity();
    // Calms the held body's spin with one term that grows with the spin and one that grows with
    // its square, which brakes fast spins harder. Acceleration mode makes the effect independent
    // of the body's inertia.
    Extensions::SafeAddTorque(held, -w * liftDamp, engine::ForceMode::Acceleration);
    Extensions::SafeAddTorque(held, -Math3::Normalized(w) * Math3::SqrMagnitude(w) * liftDampSqr,
                              engine::ForceMode::Acceleration);
}

void HandAction::AnimateHand(const BodyEntity& arm, const BodyEntity& forearm, const BodyEntity& /*hand*/, float phase,
                             float tonus, bool right) {
    AbstractBodyController* controls = human->Controller();
    // The swing's strength follows the walking speed, so arms hang without drive at speed 0.
    const float s = (controls ? controls->walkSpeed : 0.0f) * 50.0f * tonus * 3.0f;
    // Keeps only the fraction, so any phase maps to one cycle: 1.3 becomes 0.3.
    const float p = phase - std::floor(phase);
    const Vector3 F = lookYaw_ * Math3::Forward();
    Vector3 R = lookYaw_ * Math3::Right();
    if (!right) R = -R;
    // Two poses alternate. In the first half the upper arm points down and out with the forearm
    // forward and across the body; in the second the upper arm goes back and the forearm forward
    // and down. `R` was mirrored for the left arm, so "out" holds for both.
    if (p < 0.5f) {
        BodyMotion::AlignToVector(arm, UpOf(arm), kDown + R / 2.0f, s);
        BodyMotion::AlignToVector(forearm, UpOf(forearm), F / 2.0f - R, s);
    } else {
        BodyMotion::AlignToVector(arm, UpOf(arm), -F + R / 2.0f, s);
        BodyMotion::AlignToVector(forearm, UpOf(forearm), F + kDown, s);
    }
}

// Finds the acceleration that brings the hand to the target and to rest there as soon as the
// budget allows. Velocity is split into a part along the offset and a sideways part. How much to
// spend on stopping the sideways drift depends on the arrival time and the reverse, so five passes
// refine both together.
Vector3 HandAction::Solve(const Vector3& offset, const Vector3& velocity, float maxAcceleration, float deadZone) {
    const float dt = engine::Time::fixedDeltaTime();
    // Already there: only brakes, at most as much as would stop the motion within one step.
    // Returning here also avoids dividing by a zero distance below.
    if (Math3::Equal(offset, Vector3(0.0f))) return Math3::ClampMagnitude(-velocity / dt, maxAcceleration);
    // These run inside a physics step: a bad budget or dead zone must not take the step down.
    // Zero is the caller's mistake the message names; negative or not finite is refused alike.
    const bool zoneOk = deadZone > 0.0f && Finite(deadZone);
    const bool budgetOk = maxAcceleration > 0.0f && Finite(maxAcceleration);
    // A refusal returns zero, so PlaceHand is left with only its constant upward force for that
    // step.
    if (!zoneOk || !budgetOk) {
        std::string why;
        if (!zoneOk)
            why = deadZone == 0.0f ? "deadZone can't be 0" : "deadZone " + std::to_string(deadZone);
        else
            why = maxAcceleration == 0.0f ? "maxAcceleration can't be 0"
                                          : "maxAcceleration " + std::to_string(maxAcceleration);
        engine::Log::Warn(kTag, "Solve refused: " + why);
        return Vector3(0.0f);
    }
    const float d = Math3::Magnitude(offset);
    const Vector3 n = offset / d;
    const float vOn = glm::dot(n, velocity);
    const Vector3 vOff = velocity - n * vOn;
    const float s = Math3::Magnitude(vOff);
    // Inside the dead zone the budget shrinks with the distance, at 0.05 m of 0.1 to a half, so
    // the hand does not jitter around the target at full force.
    const float A = maxAcceleration * Mathf::Clamp01(d / deadZone);
    float t = Math3::Magnitude(velocity) / A;
    for (int pass = 0; pass < 5; ++pass) {
        if (s == 0.0f || t == 0.0f)
            off = 0.0f;
        else if (s < A * t)
            off = -s / t;
        else
            off = AccelerationFromTime(s, 0.0f, t);
        // Keeps a rest for the approach: even with 0.99 of the budget spent sideways, about 0.14
        // of it remains along the offset.
        off = std::clamp(off, -0.99f * A, 0.99f * A);
        on = std::sqrt(A * A - off * off);
        // Tries speeding up first and braking first, and takes the one that arrives sooner.
        const float t1 = TimeFromAcceleration(vOn, d, on);
        const float t2 = TimeFromAcceleration(vOn, d, -on);
        if (t1 >= 0.0f && t1 < t2) {
            t = t1;
        } else {
            on = -on;
            t = t2;
        }
    }
    // Arrival within this step: a full step of acceleration would overshoot, so it is scaled down.
    // With 0.005 s left of a 0.02 s step, a quarter is applied.
    if (t < dt) {
        on *= t / dt;
        off *= t / dt;
    }
    return n * on + Math3::Normalized(vOff) * off;
}

// Time to cover x and end at rest, starting at speed v, with acceleration a first and -a after a
// switch. For v = 0, x = 1, a = 4 the root is 4 and the result 1 s: half a second speeding up,
// half braking.
float HandAction::TimeFromAcceleration(float v, float x, float a) {
    if (a == 0.0f) {
        if (x == 0.0f) return 0.0f;
        if (v * x <= 0.0f) return kNoSolution;
        return x / v;
    }
    const float D = 2.0f * v * v + 4.0f * a * x;
    if (D < 0.0f) return kNoSolution;
    const float r = std::sqrt(D);
    const float t1 = (r - v) / a;
    const float t2 = (-v - r) / a;
    const float h = 0.5f * v / a;
    // s1 and s2 are the moments of the switch from a to -a. A negative one would lie before the
    // start, so that root is dropped.
    const float s1 = t1 / 2.0f - h;
    const float s2 = t2 / 2.0f - h;
    if (t1 >= 0.0f && t2 >= 0.0f && s1 >= 0.0f && s2 >= 0.0f) return std::min(t1, t2);
    if (t1 >= 0.0f && s1 >= 0.0f) return t1;
    if (t2 >= 0.0f && s2 >= 0.0f) return t2;
    return kNoSolution;
}

// The reverse of TimeFromAcceleration: the acceleration that covers x and ends at rest after t.
// For v = 0, x = 1, t = 1, `ap` is 4. `am` is 0 and makes its switch time NaN, which fails the
// comparison and rules it out.
float HandAction::AccelerationFromTime(float v, float x, float t) {
    if (t == 0.0f || !Finite(t)) {
        engine::Log::Warn(kTag, t == 0.0f ? std::string("AccelerationFromTime refused: t can't be 0")
                                          : "AccelerationFromTime refused: t " + std::to_string(t));
        return 0.0f;
    }
    const float b = v * t - 2.0f * x;
    const float c = std::sqrt(b * b + t * t * v * v);
    const float am = (-b - c) / (t * t);
    const float ap = (c - b) / (t * t);
    const float sm = t / 2.0f - v / (2.0f * am);
    const float sp = t / 2.0f - v / (2.0f * ap);
    const bool okM = sm >= 0.0f, okP = sp >= 0.0f;
    // Both signs work: the gentler acceleration is taken.
    if (okM && okP) return std::fabs(ap) < std::fabs(am) ? ap : am;
    if (okM) return am;
    if (okP) return ap;
    engine::Log::Error(kTag, "did not find possitive solutions AccelerationFromTime(" + std::to_string(v) + " " +
                                 std::to_string(x) + " " + std::to_string(t) + ")");
    return kNoSolution;
}

}  // namespace tumble
