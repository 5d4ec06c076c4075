/*
 * Drives a ragdoll's legs and its rolling ball, one physics step at a time. OnPhysicsStep runs
 * down the stepping timer, settles the grip and then lets the body's state pick a pose: run,
 * stand, jump or none. The torso's balancing force comes in with each step and is handed on to
 * ball, feet or hips, while the run pose also spins and pushes the ball to move the body. A jump
 * works out its impulses in the step that sees the request and keeps them in members, so a
 * take-off without ground contact can still be paid one step later.
 */
#include "characters/LegAction.h"

#include <algorithm>
#include <cmath>

#include "characters/AbstractBodyController.h"
#include "characters/BodyCollider.h"
#include "characters/BodyMotion.h"
#include "characters/ColliderController.h"
#include "characters/Ragdoll.h"
#include "characters/RagdollBody.h"
#include "core/Extensions.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace tumble {

using engine::Vector3;
using RoleState = GameConstants::RoleState;
namespace Math3 = engine::Math3;

namespace {

const Vector3 kUp(0.0f, 1.0f, 0.0f);
const Vector3 kDown(0.0f, -1.0f, 0.0f);

Vector3 UpOf(const BodyEntity& part) {
    engine::Object* o = part.transform.Get();
    return o ? o->transform().up() : kUp;
}

// A part without a rigidbody drops its force, so the pose code can address parts without checking
// each one.
void Force(const BodyEntity& part, const Vector3& f, engine::ForceMode mode = engine::ForceMode::Force) {
    if (engine::Rigidbody* rb = part.rigidbody.Get()) Extensions::SafeAddForce(*rb, f, mode);
}

}  // namespace

LegAction::LegAction(RagdollBody& body, Ragdoll& rag, BodyMotion& owner, const LegTuning& tune)
    : tuning(tune), human(&body), ragdoll(&rag), motion(&owner) {
    // The starting friction is remembered because UpdateGrip overwrites it in the material. A ball
    // that is not a sphere leaves ballRadius at 0, which makes RotateBall return before it divides
    // by it.
    if (engine::Collider* ball = rag.partBall.collider.Get()) {
        ballMaterial = ball->material();
        ballFriction = ballMaterial->staticFriction;
        if (auto* sphere = dynamic_cast<engine::SphereCollider*>(ball)) ballRadius = sphere->radius();
    }
    if (engine::Collider* foot = rag.partLeftFoot.collider.Get()) {
        footMaterial = foot->material();
        footFriction = footMaterial->staticFriction;
    }
    legType = body.matchDraws.Draws().Range(0, 2);
}

void LegAction::OnPhysicsStep(const Vector3& torsoFeedback) {
    RagdollBody* body = human.Get();
    if (!body || !ragdoll) return;
    // Runs down in every state, so time spent walking or falling uses up a pending realignment;
    // only CheckFacing, called from Idle, arms it again.
    stepToAlignOverride -= engine::Time::fixedDeltaTime();
    UpdateGrip();
    switch (body->state) {
        case RoleState::Idle:
            CheckFacing();
            if (stepToAlignOverride > 0.0f)
                RunAnimation(torsoFeedback, 0.5f);
            else
                StandAnimation(torsoFeedback, 1.0f);
            break;
        case RoleState::Walk: RunAnimation(torsoFeedback, 1.0f); break;
        // Tonus 0 takes the strength out of the leg springs, but the run pose still spins and
        // pushes the ball and still applies its foot forces.
        case RoleState::Climb: {
            AbstractBodyController* controls = body->Controller();
            if (controls && controls->walkSpeed > 0.0f)
                RunAnimation(torsoFeedback, 0.0f);
            else
                StandAnimation(torsoFeedback, 0.0f);
            break;
        }
        case RoleState::Jump: JumpAnimation(torsoFeedback); break;
        case RoleState::Slide: StandAnimation(torsoFeedback, 1.0f); break;
        case RoleState::Fall:
        case RoleState::FreeFall:
        case RoleState::Unconscious:
        case RoleState::Dead:
        case RoleState::Spawning: NoAnimation(torsoFeedback); break;
    }
}

void LegAction::UpdateGrip() {
    // A sliding body must glide: ball and feet lose their grip until it is out of the slide.
    RagdollBody* body = human.Get();
    if (!ballMaterial) return;
    const bool sliding = body->state == RoleState::Slide;
    const float wanted = sliding ? 0.0f : ballFriction;
    // The ball's own friction serves as the record of the current grip, so the colliders get their
    // materials again only on entering or leaving a slide. Exact comparison works because the
    // value is copied, not computed.
    if (ballMaterial->staticFriction == wanted) return;
    ballMaterial->staticFriction = ballMaterial->dynamicFriction = wanted;
    Ragdoll* rag = ragdoll.Get();
    if (footMaterial) footMaterial->staticFriction = footMaterial->dynamicFriction = sliding ? 0.0f : footFriction;
    if (auto* c = rag->partBall.collider.Get()) c->SetSharedMaterial(ballMaterial);
    if (footMaterial) {
        if (auto* c = rag->partLeftFoot.collider.Get()) c->SetSharedMaterial(footMaterial);
        if (auto* c = rag->partRightFoot.collider.Get()) c->SetSharedMaterial(footMaterial);
    }
}

void LegAction::CheckFacing() {
    RagdollBody* body = human.Get();
    AbstractBodyController* controls = body->Controller();
    engine::Object* hips = ragdoll->partHips.transform.Get();
    if (!controls || !hips) return;
    // A holding hand lowers the limit: with the hips 80 degrees off the wanted yaw, a body holding
    // something starts stepping (80 > 75) and one with free hands stays put (80 < 90).
    const float limit = (controls->leftGrab || controls->rightGrab) ? 75.0f : 90.0f;
    const engine::Vector2 wanted =
        Extensions::Rotate(engine::Vector2(0.0f, 1.0f), -controls->targetYawAngle * 0.017453292f);
    const engine::Vector2 actual = Extensions::To2D(hips->transform().forward());
    const float angle = Math3::Angle(Vector3(wanted.x, 0.0f, wanted.y), Vector3(actual.x, 0.0f, actual.y));
    // Armed again on each idle step beyond the limit, so the stepping outlasts the turn by the
    // full duration instead of stopping right at the limit.
    if (angle > limit) stepToAlignOverride = stepToAlignOverrideDuration;
}

void LegAction::RunAnimation(const Vector3& torsoFeedback, float tonus) {
    Ragdoll* rag = ragdoll.Get();
    // At 2.5 cycles per second a cycle lasts 0.4 s, and the right leg trails the left by 0.2 s.
    legPhase = engine::Time::realtimeSinceStartup() * tuning.gaitRate;
    const Vector3 feedback1 =
        torsoFeedback + AnimateLeg(rag->partLeftThigh, rag->partLeftLeg, rag->partLeftFoot, legPhase, torsoFeedback, tonus);
    const Vector3 feedback2 = feedback1 + AnimateLeg(rag->partRightThigh, rag->partRightLeg, rag->partRightFoot,
                                                     legPhase + 0.5f, feedback1, tonus);
    // The ball gets what the legs leave over. With legType 0, left phase 0.6 and right 0.1, the
    // left foot takes 0.2 of the torso force, the right foot is lifted with 20 N, and the ball
    // receives the remaining 0.8 less 20 N upward.
    Force(rag->partBall, feedback2);
    RotateBall();
    AddWalkForce();
}

// Picks the pose from the fraction of the phase: 3.7 gives 0.7, or 0.3 when legType is 1. A force
// put on the foot is returned with its sign turned, so foot and ball together add nothing to the
// feedback passed in.
Vector3 LegAction::AnimateLeg(const BodyEntity& thigh, const BodyEntity& leg, const BodyEntity& foot, float phase,
                              const Vector3& torsoFeedback, float tonus) {
    float p = phase - std::floor(phase);
    if (legType == 1) p = 1.0f - p;
    const float s = tonus * 20.0f;
    AbstractBodyController* controls = human->Controller();
    const Vector3 w = controls ? controls->walkDirection : Vector3(0.0f);
    // Both segments turn by the thigh's axis: the lower leg follows the thigh's swing rather
    // than its own, which keeps the knee from snapping straight.
    // The thigh's own axis is read once: the turns only queue torques, so nothing moves it
    // before the thigh's turn reads it again.
    const Vector3 thighAxis = UpOf(thigh);
    auto align = [&](const BodyEntity& part, const Vector3& target, float spring) {
        // The thigh is recognised by address, so callers of this lambda must pass the parameter
        // itself and not a copy.
        const bool byThigh = tuning.shinFollowsThigh || &part == &thigh;
        BodyMotion::AlignToVector(part, byThigh ? thighAxis : UpOf(part), target, spring);
    };
    // Lift: the thigh swings towards the walk vector with three times the base spring while the
    // foot is pulled up.
    if (p < 0.2f) {
        align(thigh, w + kDown, 3.0f * s);
        align(leg, -w - kUp, s);
        Force(foot, kUp * 20.0f);
        return Vector3(0.0f, -20.0f, 0.0f);
    }
    if (p < 0.5f) {
        align(thigh, w, 2.0f * s);
        align(leg, w, 3.0f * s);
        return Vector3(0.0f);
    }
    // From here to 0.9 the leg bears on the ground: the foot takes a fifth of the balancing force
    // while the thigh turns from leading to trailing.
    if (p < 0.7f) {
        align(thigh, w + kDown, s);
        align(leg, kDown, s);
        Force(foot, torsoFeedback * 0.2f);
        return -torsoFeedback * 0.2f;
    }
    if (p < 0.9f) {
        align(thigh, -w + kDown, s);
        align(leg, -w + kDown, s);
        Force(foot, torsoFeedback * 0.2f);
        return -torsoFeedback * 0.2f;
    }
    align(thigh, -w + kDown, s);
    align(leg, -w, s);
    return Vector3(0.0f);
}

void LegAction::RotateBall() {
    engine::Rigidbody* ball = ragdoll->partBall.rigidbody.Get();
    AbstractBodyController* controls = human->Controller();
    if (!ball || !controls || ballRadius <= 0.0f) return;
    const Vector3 w = controls->walkDirection;
    const RoleState state = human->state;
    const float spin = (state == RoleState::Walk || state == RoleState::Jump) ? tuning.walkSpin : tuning.stepSpin;
    // The axis is world up crossed with the walk vector, so the ball rolls along it: walking
    // towards +Z spins it about +X. Dividing by the radius makes the surface speed independent of
    // ball size; spin 1.5 and radius 0.25 give 6 rad/s for a unit walk vector.
    ball->SetAngularVelocity(Vector3(w.z, 0.0f, -w.x) * (spin / ballRadius));
    // The spin just set is also the cap, so the ground cannot spin the ball faster than walking.
    ball->SetMaxAngularVelocity(Math3::Magnitude(ball->angularVelocity()));
}

void LegAction::AddWalkForce() {
    engine::Rigidbody* ball = ragdoll->partBall.rigidbody.Get();
    AbstractBodyController* controls = human->Controller();
    if (!ball || !controls) return;
    const Vector3 F = controls->walkDirection * tuning.walkForce;
    Extensions::SafeAddForce(*ball, F);
    // The ground gets the opposite push at the ball's position, so walking on a movable object
    // shoves it backwards.
    if (ColliderController* ground = human->groundManager.Get()) ground->DistributeForce(-F, ball->position());
}

void LegAction::StandAnimation(const Vector3& torsoFeedback, float tonus) {
    Ragdoll* rag = ragdoll.Get();
    // A segment's up axis points down the limb, so bringing its reverse to world up lets the leg
    // hang straight.
    for (const BodyEntity* part : {&rag->partLeftThigh, &rag->partRightThigh, &rag->partLeftLeg, &rag->partRightLeg})
        BodyMotion::AlignToVector(*part, -UpOf(*part), kUp, tonus * 10.0f);
    // The shares are separate gains and need not add up to one: the defaults give 0.6 + 0.8 + 0.8
    // = 2.2 times the torso force.
    Force(rag->partBall, torsoFeedback * tuning.standBallShare);
    Force(rag->partLeftFoot, torsoFeedback * tuning.standFootShare);
    Force(rag->partRightFoot, torsoFeedback * tuning.standFootShare);
    if (engine::Rigidbody* ball = rag->partBall.rigidbody.Get()) ball->SetAngularVelocity(Vector3(0.0f));
}

void LegAction::NoAnimation(const Vector3& torsoFeedback) {
    RagdollBody* body = human.Get();
    // A falling body held by another gets no balancing force, so it hangs limp.
    if (body->state == RoleState::Fall && body->grabbedByHuman) return;
    Force(ragdoll->partHips, torsoFeedback);
}

void LegAction::JumpAnimation(const Vector3& torsoFeedback) {
    RagdollBody* body = human.Get();
    Ragdoll* rag = ragdoll.Get();
    AbstractBodyController* controls = body->Controller();
    const float walk = controls ? controls->unsmoothedWalkSpeed : 0.0f;
    const Vector3 n = Math3::Normalized(controls ? controls->walkDirection : Vector3(0.0f));
    Force(rag->partHips, torsoFeedback);
    if (body->jump) {
        const float g = Math3::Magnitude(engine::Physics::gravity());
        // With g at 9.81 this is 0.39 s, and g times it is 3.84 m/s, the speed that rises 0.75 m.
        // Ground moving up adds q / g to it; sinking ground is clamped to 0 and takes nothing
        // away.
        const float t = std::sqrt(1.5f / g);
        ColliderController* ground = body->groundManager.Get();
        Vector3 v = ground ? ground->groudSpeed() : Vector3(0.0f);
        v.y = std::clamp(v.y, 0.0f, 100.0f);
        const float q = std::pow(v.y, 1.2f);
        const Vector3 momentum = body->momentum();
        // Upward momentum the body already has is deducted, and the floor of 0 keeps a fast rising
        // body from being pushed down.
        upImpulse = std::max(body->weight * (t + q / g) - momentum.y, 0.0f);
        forwardImpulse = std::fabs((0.5f * q + 2.0f) * walk * body->mass - std::max(glm::dot(n, momentum), 0.0f));
        framesToApplyJumpImpulse = 1;
        // A ball that was pushed up by the ground a moment ago still counts as standing, so a
        // jump pressed on a bump is not lost.
        const auto* collider = body->GetComponent<BodyCollider>();
        const bool touched = collider && collider->timeSinceLastNonzeroImpulse > engine::Time::time() - 0.2f;
        // With contact the impulses go out now and the count drops to 0, so the next step makes it
        // -1 and adds nothing. Without contact the count stays 1, and the next jump step brings it
        // to 0 and pays them then.
        if (body->onGround || touched) {
            upImpulse /= static_cast<float>(framesToApplyJumpImpulse);
            forwardImpulse /= static_cast<float>(framesToApplyJumpImpulse);
            ApplyJumpImpulses();
            framesToApplyJumpImpulse = 0;
        }
        body->skipLimiting = true;
        body->jump = false;
        if (tuning.launchRollsBall) {
            RotateBall();
            AddWalkForce();
        }
        return;
    }
    framesToApplyJumpImpulse -= 1;
    if (framesToApplyJumpImpulse >= 0) ApplyJumpImpulses();
    // The force that would bring the body to 3 m/s times walk within one step, at most 500 N and
    // never a brake. At mass 80, walk 1, momentum 235 and a 0.02 s step it is (240 - 235) / 0.02 =
    // 250 N.
    const float f = std::clamp((walk * 3.0f * body->mass - glm::dot(n, body->momentum())) / engine::Time::fixedDeltaTime(),
                               0.0f, 500.0f);
    Force(rag->partChest, n * f);
}

void LegAction::ApplyJumpImpulses() {
    RagdollBody* body = human.Get();
    Ragdoll* rag = ragdoll.Get();
    float a = 1.0f;
    if (ColliderController* ground = body->groundManager.Get(); ground && body->grabManager) {
        // Standing on something the body itself holds cuts the jump to three quarters, once,
        // however many such objects there are.
        for (const auto& g : ground->groundObjects)
            if (g && body->grabManager->IsGrabbed(g.Get())) a = 0.75f;
    }
    AbstractBodyController* controls = body->Controller();
    const Vector3 n = Math3::Normalized(controls ? controls->walkDirection : Vector3(0.0f));
    const Vector3 U = kUp * upImpulse * a * 0.9f;
    const Vector3 V = n * forwardImpulse * a;
    // The parts' shares add up to 5 x 0.01 + 10 x 0.05 = 0.55 of U and 5 x 0.01 + 10 x 0.005 = 0.1
    // of V, so changing one share changes the jump height or reach.
    for (const BodyEntity* part : {&rag->partHead, &rag->partChest, &rag->partWaist, &rag->partHips, &rag->partBall})
        Force(*part, U * 0.01f + V * 0.01f, engine::ForceMode::Impulse);
    for (const BodyEntity* part :
         {&rag->partLeftThigh, &rag->partRightThigh, &rag->partLeftLeg, &rag->partRightLeg, &rag->partLeftFoot,
          &rag->partRightFoot, &rag->partLeftArm, &rag->partRightArm, &rag->partLeftForearm, &rag->partRightForearm})
        Force(*part, U * 0.05f + V * 0.005f, engine::ForceMode::Impulse);
    if (tuning.launchPushesGround) {
        ColliderController* ground = body->groundManager.Get();
        engine::Rigidbody* ball = rag->partBall.rigidbody.Get();
        // Dividing by the step length turns the impulse into the force that delivers it within one
        // step.
        if (ground && ball) ground->DistributeForce(-U / engine::Time::fixedDeltaTime(), ball->position());
    }
}

}  // namespace tumble
