#include "characters/RagdollBody.h"

#include <algorithm>

#include "characters/AbstractBodyController.h"
#include "characters/BodyMotion.h"
#include "characters/ColliderController.h"
#include "characters/HandAction.h"
#include "characters/LineController.h"
#include "characters/CollisionProbe.h"
#include "characters/PlayerInfo.h"
#include "characters/Ragdoll.h"
#include "core/DelayDo.h"
#include "core/GameData.h"
#include "core/Names.h"
#include "core/MyReplayRecorder.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextMesh.h"

namespace tumble {

using engine::Vector3;
namespace Math3 = engine::Math3;

namespace {

constexpr const char* kChangeInputState = "ChangeInputState";
constexpr const char* kCheckLift = "CheckLift";
constexpr float kLightSegmentMass = 0.2f;  ///< kg, a body a sticky ball drags

bool IsDown(GameConstants::RoleState s) {
    using S = GameConstants::RoleState;
    return s == S::Fall || s == S::Unconscious || s == S::Dead || s == S::Spawning;
}

}  // namespace

void RagdollBody::Awake() {
    RegisterInvokable(kChangeInputState, [this] { ChangeInputState(); });
    RegisterInvokable(kCheckLift, [this] { CheckLift(); });
}

// ---------------------------------------------------------------------------------------------
// The physics step

void RagdollBody::PhysicsStep() {
    const float dt = engine::Time::fixedDeltaTime();
    BeforeStep();
    if (matchLinks.round().lifeImagesShown())
        if (PlayerInfo* info = GetComponentInParent<PlayerInfo>()) info->SetLifeImageVisible();
    jumpDelay -= dt;
    groundDelay -= dt;

    // A debug replay plays recorded poses back: the body neither drives its limbs nor runs its
    // own state while it does, only the aim follows the stick.
    const bool replaying = MyReplayRecorder::isPlaying();
    if (!replaying) RunDrive();
    ApplyAirDrag();
    ApplyAim();
    if (replaying) return;
    ReadGround();
    AfterGroundRead();

    if (state == RoleState::Spawning && onGround) MakeUnconscious();
    RestOffTheGround(dt);
    WakeUpRules();
    if (state != RoleState::Unconscious && state != RoleState::Dead && state != RoleState::Spawning) {
        FallRules();
        ChooseState();
    }
    if (skipLimiting && EndsStepOnJumpLaunch()) {
        // The leg drive has just launched a jump: its own push must not be limited away.
        skipLimiting = false;
        return;
    }
    LimitSpeeds();
    AfterLimit();

    if (transform().position().y < -1.0f) UnPetrified();

    const bool walkingOnGround = onGround && state == RoleState::Walk;
    if (Ragdoll* rag = ragdoll.Get())
        if (engine::ParticleSystem* dust = rag->runsmoke.Get()) {
            if (walkingOnGround && !dust->isPlaying())
                dust->Play();
            else if (!walkingOnGround && dust->isPlaying())
                dust->Stop();
        }

    if (transform().position().y < -10.0f && FallOff()) return;
    if (ColliderController* ground = groundManager.Get()) ground->PostPhysicsStep();
}

void RagdollBody::RunDrive() {
    if (BodyMotion* m = motionControl.Get(); m && m->enabled()) m->OnPhysicsStep();
}

void RagdollBody::ApplyAirDrag() {
    // A little more drag outside a running match. Either drag only trims a fall: a drop-in still
    // lands at nearly the 38 m/s of its 4 s free fall (the parts' continuous collision keeps
    // such a landing out of the floor).
    const bool playing = matchLinks.round().playing();
    if (isFallSpeedInitialized && playing == lastPlaying_) return;
    isFallSpeedInitialized = true;
    lastPlaying_ = playing;
    SetDrag(playing ? 0.05f : 0.1f, false);
    isFallSpeedLimited = !playing;
}

void RagdollBody::AimRotations(engine::Quaternion& aim, engine::Quaternion& heldBall) const {
    const AbstractBodyController* c = Controller();
    const float pitch = c ? c->targetPitchAngle : 0.0f;
    const float yaw = c ? c->targetYawAngle : 0.0f;
    const engine::Quaternion yawTurn = Math3::AngleAxis(yaw, Math3::Up());
    aim = Math3::EulerAfterYaw(yawTurn, pitch, 0.0f);
    heldBall = Math3::EulerAfterYaw(yawTurn, pitch - 90.0f, 0.0f);
}

void RagdollBody::ApplyAim() {
    engine::Quaternion aim;
    engine::Quaternion ballRotation;
    AimRotations(aim, ballRotation);
    if (engine::Object* ball = canCatch.Get()) ball->transform().SetRotation(ballRotation);
    targetDirection = aim * Math3::Forward();
}

void RagdollBody::ReadGround() {
    Ragdoll* rag = ragdoll.Get();
    float angle = 90.0f;
    if (rag) {
        for (BodyEntity* part : {&rag->partBall, &rag->partLeftFoot, &rag->partRightFoot})
            if (CollisionProbe* sensor = part->sensor.Get()) {
                angle = std::min(angle, sensor->groundAngle());
                sensor->setGroundAngle(90.0f);
            }
    }
    groundAngle = std::min(90.0f, angle);
    const ColliderController* manager = groundManager.Get();
    onGround = groundDelay <= 0.0f && manager && manager->onGround();
    hasGrabbed = grabManager && grabManager->hasGrabbed();
}

void RagdollBody::WakeUpRules() {
    const float dt = engine::Time::fixedDeltaTime();
    if (state == RoleState::Unconscious) {
        unconsciousTime -= dt;
        if (unconsciousTime <= 0.0f) {
            state = RoleState::Fall;
            unconsciousTime = 0.0f;
            wakeUpTime = maxWakeUpTime;
        }
        if (isFirstStand) FaceFirstLanding(false);
    }
    if (wakeUpTime > 0.0f) {
        wakeUpTime -= dt;
        if (wakeUpTime <= 0.0f) {
            wakeUpTime = 0.0f;
            OnStand();
        }
    }
}

void RagdollBody::FallRules() {
    const float dt = engine::Time::fixedDeltaTime();
    const float pushed = (onGround && groundAngle < 80.0f) ? groundAngle : lastGroundAngle;
    groundAnglesSum += pushed - groundAngles[static_cast<size_t>(groundAnglesIdx)];
    groundAngles[static_cast<size_t>(groundAnglesIdx)] = pushed;
    groundAnglesIdx = (groundAnglesIdx + 1) % static_cast<int>(groundAngles.size());
    lastGroundAngle = pushed;

    const float mean = groundAnglesSum / 60.0f;
    if (mean > 45.0f) {
        onGround = false;
        slideTimer = 0.0f;
        state = RoleState::Slide;
        fallTimer = 0.0f;
        return;
    }
    const engine::Rigidbody* ball = ragdoll ? ragdoll->partBall.rigidbody.Get() : nullptr;
    if (state == RoleState::Slide && mean < 37.0f && ball && ball->velocity().y > -1.0f) {
        slideTimer += dt;
        if (slideTimer < 0.003f) onGround = false;
    }
    if (!onGround) {
        if (fallTimer < 5.0f) fallTimer += engine::Time::deltaTime();
        // A climbing body hangs by its hands: that is no fall.
        if (state == RoleState::Climb) {
            fallTimer = 0.0f;
        } else if (fallTimer > 3.0f) {
            state = RoleState::FreeFall;
        } else if (fallTimer > 1.0f) {
            state = RoleState::Fall;
            if (isFirstStand) FaceFirstLanding(false);
            OnFallStep();
        }
    } else {
        fallTimer = 0.0f;
    }
}

void RagdollBody::ChooseState() {
    AbstractBodyController* c = Controller();
    if (!onGround) {
        OnAirborne();
        return;
    }
    if (c && c->jump && jumpDelay <= 0.0f) {
        jump = true;
        state = RoleState::Jump;
        groundDelay = 0.2f;
        jumpDelay = 0.5f;
        OnJumpStarted();
    } else if (c && c->walkSpeed > 0.0f) {
        state = RoleState::Walk;
    } else {
        state = RoleState::Idle;
        if (disableInput && !isChangeInputState && !isArrive) {
            Invoke(kChangeInputState, InputRestoreDelay());
            isChangeInputState = true;
        }
    }
    // Kept for both kinds: a wake-up that ran out in the air would otherwise leave the body
    // unable to throw (isStandUp false) until its next landing.
    if (standUpMissed && (state == RoleState::Idle || state == RoleState::Walk)) OnStand();
}

void RagdollBody::OnJumpStarted() {
    engine::Object* effect = spring.Get();
    if (!effect) return;
    effect->transform().SetPosition(transform().position() + Vector3(0.0f, -0.3f, 0.0f));
    matchLinks.stage().springBounce(*effect);
}

// ---------------------------------------------------------------------------------------------
// Spawn, knock-back, stand-up

void RagdollBody::SpawnAt(const Vector3& pos) {
    state = RoleState::Spawning;
    const Vector3 v = KillHorizontalVelocity();
    // Start where a free fall with the remaining speed reaches pos after T seconds.
    const float t = DropSeconds();
    SetPosition(pos - t * v - 0.5f * t * t * engine::Physics::gravity());
    if (Math3::Magnitude(v) < 5.0f) AddRandomTorque(1.0f);
    Reset();
}

float RagdollBody::DropSeconds() const { return GameData::IsNewPlayerHelp ? 2.0f : 4.0f; }

void RagdollBody::RestOffTheGround(float dt) {
    // Only a body that should be falling or landing counts: one that lies on the ground, hangs
    // by its hands, is held or mans the tower rests where it should.
    const bool loose = !onGround && !isOnTower && state != RoleState::Unconscious && state != RoleState::Dead &&
                       state != RoleState::Climb;
    restSeconds = loose && Math3::Magnitude(velocity()) < kRestSpeed ? restSeconds + dt : 0.0f;
    if (restSeconds < kRestToLand || rigidbodies.empty()) return;
    restSeconds = 0.0f;
    // A fast landing can push a body into the floor (at a cut between two pieces it is squeezed
    // into the cut), where it touches no ground, never stands, and stays invincible and idle for
    // good: it is put back on top and lands from there as after any drop.
    if (LiftOntoFloorAbove()) return;
    // A body at rest on top of something that is no floor (a magic box, a brick, another body)
    // touches no ground and would lie there for good: a drop in the spawn state, and a round
    // waits for the player to stand; a body knocked down onto a brick, falling for ever with
    // its input off. It is slid off, lands on the floor and stands as after any drop. A drop
    // slides towards the rim, as a drop-in has always done; a body knocked down slides towards
    // the centre, since once the outer rings have fallen the rim side is the sea.
    const engine::Rigidbody* first = rigidbodies.front().Get();
    const Vector3 at = first ? first->transform().position() : Vector3(0.0f);
    Vector3 out(at.x, 0.0f, at.z);
    out = Math3::Magnitude(out) > 0.1f ? Math3::Normalized(out) : Vector3(1.0f, 0.0f, 0.0f);
    if (state != RoleState::Spawning) out = -out;
    for (const auto& h : rigidbodies)
        if (engine::Rigidbody* rb = h.Get()) rb->SetVelocity(rb->velocity() + out * kSpawnSlideSpeed);
}

bool RagdollBody::LiftOntoFloorAbove() {
    const Vector3 at = transform().position();
    constexpr int kFloorLayers = (1 << names::kLayerIgnoreLadder) | (1 << names::kLayerGround);
    float top = -engine::Physics::kInfinity;
    for (const engine::RaycastHit& hit :
         engine::Physics::SphereCastAll(at + Math3::Up() * kFloorLookUp, kFloorProbeRadius, -Math3::Up(), kFloorLookUp,
                                        kFloorLayers, engine::QueryTriggerInteraction::Ignore)) {
        // A piece the probe starts in tells no top; the nearest other one is the floor over the body.
        if (hit.distance <= 0.0f || !hit.collider || !hit.collider->object().CompareTag(names::kTagGround)) continue;
        top = hit.point.y;
        break;
    }
    if (!(top > at.y)) return false;
    float lowest = at.y;
    for (const auto& h : rigidbodies)
        if (const engine::Rigidbody* rb = h.Get()) lowest = std::min(lowest, rb->position().y);
    for (const auto& h : rigidbodies)
        if (engine::Rigidbody* rb = h.Get()) {
            rb->SetVelocity(Vector3(0.0f));
            rb->SetAngularVelocity(Vector3(0.0f));
        }
    Scroll(Math3::Up() * (top + kOverFloorClearance - lowest));
    state = RoleState::Spawning;
    fallTimer = 0.0f;
    Reset();
    return true;
}

void RagdollBody::SpawnAtCurrPos(const Vector3& d) {
    if (AbstractBodyController* c = Controller()) c->walkSpeed = 0.0f;
    disableInput = true;
    const Vector3 v = KillHorizontalVelocity();
    if (Math3::Magnitude(v) < 5.0f)
        for (const auto& h : rigidbodies)
            if (engine::Rigidbody* rb = h.Get()) rb->AddForce(Vector3(d.x * 5000.0f, 0.0f, d.z * 5000.0f));
    Reset();
}

void RagdollBody::OnStand() {
    if (IsDown(state)) {
        // Still in the air when the wake-up ran out: stand as soon as the feet find ground.
        if (state == RoleState::Fall) standUpMissed = true;
        return;
    }
    standUpMissed = false;
    if (isFirstStand) FaceFirstLanding(true);

    // Flailing hands and feet would catch on the ground while the body rights itself.
    SetLimbColliders(false, false);
    StartCoroutine(DelayDo::DelayToInvokeDo(3.0f, [this] { SetLimbColliders(true, true); }));
    HideVertigo();
    if (isInvincible && (isHitDown || isFallDown) && !isFirstStand) SetBodyEffect(true);
    isFallDown = false;
    isHitDown = false;
    isFirstStand = false;
    StartCoroutine(DelayDo::DelayToInvokeDo(2.0f, [this] {
        isInvincible = false;
        SetBodyEffect(false);
    }));
    StartCoroutine(DelayDo::DelayToInvokeDo(0.02f, [this] {
        BringBallBack();
        isStandUp = true;
    }));
    OnStoodUp();
}

void RagdollBody::ReplaceHeldBall(int itemId) {
    engine::Object* old = canCatch.Get();
    if (!old) return;
    engine::Object::Destroy(old);
    canCatch.Reset();
    if (engine::Object* fresh = MakeReplacementBall(itemId)) {
        canCatch = fresh;
        AddCanCatchToPlayer();
    }
}

void RagdollBody::BringBallBack() {
    setIsLift(bulletCount() > 0);
    if (!isLift()) return;
    if (engine::Object* ball = canCatch.Get()) {
        ball->SetActive(true);
    } else if (engine::Object* fresh = MakeHeldBall(-1)) {
        canCatch = fresh;
        AddCanCatchToPlayer();
    }
    if (engine::Object* quad = Quad.Get()) quad->SetActive(true);
}

void RagdollBody::LimitSpeeds() {
    // A segment may brake as hard as it likes but not gain speed faster than 1000 m/s²: a
    // squeezed ragdoll otherwise shoots its parts off at absurd speeds.
    const float maxChange = 1000.0f * engine::Time::fixedDeltaTime();
    for (size_t i = 0; i < rigidbodies.size() && i < velocities.size(); ++i) {
        engine::Rigidbody* rb = rigidbodies[i].Get();
        if (!rb) continue;
        const Vector3 p = velocities[i];
        Vector3 v = rb->velocity();
        Vector3 d = v - p;
        if (glm::dot(p, d) < 0.0f) {
            const Vector3 n = Math3::Normalized(p);
            d += n * std::clamp(-glm::dot(n, d), 0.0f, Math3::Magnitude(p));
        }
        if (Math3::Magnitude(d) > maxChange) {
            v -= d - Math3::ClampMagnitude(d, maxChange);
            rb->SetVelocity(v);
        }
        velocities[i] = v;
    }
}

void RagdollBody::Reset() {
    if (ColliderController* ground = groundManager.Get()) ground->GroundReset();
    if (ColliderController* grab = grabManager.Get()) grab->GrabReset();
    groundAngles.fill(0.0f);
    groundAnglesSum = 0.0f;
    // A new drop or knock-down brings its own stand-up.
    standUpMissed = false;
}

void RagdollBody::ReleaseGrab(float blockTime) {
    if (Ragdoll* rag = ragdoll.Get()) {
        if (CollisionProbe* s = rag->partLeftHand.sensor.Get()) s->ReleaseGrab(blockTime);
        if (CollisionProbe* s = rag->partRightHand.sensor.Get()) s->ReleaseGrab(blockTime);
    }
}

void RagdollBody::ReleaseGrab(const engine::Object* item, float blockTime) {
    if (Ragdoll* rag = ragdoll.Get()) {
        for (BodyEntity* hand : {&rag->partLeftHand, &rag->partRightHand})
            if (CollisionProbe* s = hand->sensor.Get(); s && s->IsGrabbed(item)) s->ReleaseGrab(blockTime);
    }
}

Vector3 RagdollBody::momentum() const {
    Vector3 sum(0.0f);
    for (const auto& h : rigidbodies)
        if (const engine::Rigidbody* rb = h.Get()) sum += rb->mass() * rb->velocity();
    return sum;
}

Vector3 RagdollBody::velocity() const { return mass > 0.0f ? momentum() / mass : Vector3(0.0f); }

Vector3 RagdollBody::KillHorizontalVelocity() {
    const Vector3 v = velocity();
    const Vector3 h(v.x, 0.0f, v.z);
    for (const auto& handle : rigidbodies)
        if (engine::Rigidbody* rb = handle.Get()) rb->SetVelocity(rb->velocity() - h);
    return Vector3(0.0f, v.y, 0.0f);
}

void RagdollBody::SetPosition(const Vector3& pos) {
    if (MyReplayRecorder::isPlaying()) return;
    Scroll(pos - transform().position());
}

void RagdollBody::Scroll(const Vector3& delta) {
    if (MyReplayRecorder::isPlaying()) return;
    transform().SetPosition(transform().position() + delta);
}

void RagdollBody::AddRandomTorque(float multiplier) {
    engine::Random& random = matchDraws.Draws();
    Vector3 dir(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
    dir = Math3::Normalized(dir);
    if (dir == Vector3(0.0f)) dir = Math3::Up();
    for (const auto& h : rigidbodies)
        if (engine::Rigidbody* rb = h.Get()) rb->AddTorque(dir * 100.0f * multiplier, engine::ForceMode::VelocityChange);
}

void RagdollBody::SetDrag(float drag, bool external) {
    if (!external && overridenDrag) return;
    overridenDrag = external;
    for (const auto& h : rigidbodies)
        if (engine::Rigidbody* rb = h.Get()) rb->SetDrag(drag);
}

void RagdollBody::Petrified() {
    for (const auto& h : rigidbodies)
        if (engine::Rigidbody* rb = h.Get()) rb->SetConstraints(engine::kFreezeAll);
    if (auto* own = GetComponent<engine::Rigidbody>()) own->SetConstraints(engine::kFreezeAll);
}

void RagdollBody::UnPetrified() {
    for (const auto& h : rigidbodies)
        if (engine::Rigidbody* rb = h.Get()) rb->SetConstraints(engine::kRigidbodyConstraintsNone);
    if (auto* own = GetComponent<engine::Rigidbody>()) own->SetConstraints(engine::kRigidbodyConstraintsNone);
}

void RagdollBody::MakeUnconscious() {
    state = RoleState::Unconscious;
    unconsciousTime = maxUnconsciousTime;
}

void RagdollBody::disappearSelf(bool isDisappear) {
    // Hidden inactive parts stay switched as asked, so a label shown later is right at once.
    for (auto* mesh : object().GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) mesh->SetEnabled(!isDisappear);
    for (auto* label : object().GetComponentsInChildren<engine::TextMesh>(true)) label->SetEnabled(!isDisappear);
    if (Ragdoll* rag = ragdoll.Get()) rag->ChangeFlagState(isDisappear);
    if (engine::Object* ball = canCatch.Get()) ball->SetActive(!isDisappear);
    if (engine::Object* quad = Quad.Get()) quad->SetActive(!isDisappear);
    if (VisibilitySwitchesInput()) disableInput = isDisappear;
}

void RagdollBody::ChangeInputState() {
    isChangeInputState = false;
    disableInput = false;
}

void RagdollBody::SetLimbColliders(bool on, bool withTrunkAndLegs) {
    Ragdoll* rag = ragdoll.Get();
    if (!rag) return;
    std::vector<BodyEntity*> parts = {&rag->partLeftHand,  &rag->partRightHand,    &rag->partLeftArm,
                                      &rag->partRightArm,  &rag->partLeftForearm,  &rag->partRightForearm,
                                      &rag->partLeftFoot,  &rag->partRightFoot};
    if (withTrunkAndLegs)
        parts.insert(parts.end(), {&rag->partHips, &rag->partLeftThigh, &rag->partRightThigh, &rag->partLeftLeg,
                                   &rag->partRightLeg});
    for (BodyEntity* part : parts)
        if (engine::Collider* c = part->collider.Get()) c->SetEnabled(on);
}

void RagdollBody::InitializeBodies() {
    rigidbodies.clear();
    mass = 0.0f;
    for (engine::Rigidbody* rb : object().GetComponentsInChildren<engine::Rigidbody>()) {
        rb->SetMaxAngularVelocity(10.0f);
        mass += rb->mass();
        rigidbodies.emplace_back(rb);
    }
    weight = mass * 9.81f;
    velocities.assign(rigidbodies.size(), Vector3(0.0f));
}

bool RagdollBody::ThrowHeldBall() {
    engine::Object* ball = canCatch.Get();
    const bool canThrowNow = state == RoleState::Idle || state == RoleState::Walk || state == RoleState::Jump;
    if (!ball || !isLift() || !canThrowNow || !isStandUp) return false;
    ball->SetActive(true);
    if (auto* rb = ball->GetComponent<engine::Rigidbody>()) rb->SetIsKinematic(true);
    setIsLayDownAnimation(true);
    engine::Vector3 begin = ball->transform().position();
    if (auto* line = ball->GetComponent<LineController>()) {
        if (engine::Object* start = line->beginObject.Get()) begin = start->transform().position();
        line->ResetLine();
        line->SetEnabled(false);
    }
    matchLinks.balls().launchBall(*ball, RoleObject(), begin, endPos, targetDirection);
    canCatch.Reset();
    AddBulletCount(-1, 0, -1);
    return true;
}

void RagdollBody::setIsLayDownAnimation(bool on) {
    _isLayDownAnimation = on;
    if (on) {
        setIsLift(false);
        if (BodyMotion* m = motionControl.Get(); m && m->hands) m->hands->targetPitchAngle = -90.0f;
    } else {
        setIsLift(false);
        PutDownHands();
        Invoke(kCheckLift, 1.0f);
    }
}

// ---------------------------------------------------------------------------------------------
// What the hit rules do to the body

void RagdollBody::KnockBack(const Vector3& d) {
    SpawnAtCurrPos(d);
    setSpeedTip("");
    isItemJump = false;
    if (AbstractBodyController* c = Controller()) c->jump = false;
}

void RagdollBody::ReleaseHands() {
    PutDownHands();
    if (AbstractBodyController* c = Controller()) {
        c->leftExtend = c->rightExtend = 0.0f;
        c->leftGrab = c->rightGrab = false;
    }
}

void RagdollBody::DropHeldBall() {
    engine::Object* ball = canCatch.Get();
    if (!ball) return;
    ball->SetActive(false);
    if (engine::Object* quad = Quad.Get()) quad->SetActive(false);
    ReleaseHands();
    setIsLayDownAnimation(true);
}

void RagdollBody::CaptureBy(const engine::Collision& contactWithBall) {
    if (Ragdoll* rag = ragdoll.Get())
        if (CollisionProbe* head = rag->partHead.sensor.Get()) {
            head->grab = true;
            head->OnMyCollisionEnter(contactWithBall, 100.0f);
        }
    state = RoleState::Dead;
    for (const auto& h : rigidbodies)
        if (engine::Rigidbody* rb = h.Get()) rb->SetMass(kLightSegmentMass);
    if (BodyMotion* m = motionControl.Get()) m->isGo = false;
}

void RagdollBody::AddCanCatchToPlayer() {
    engine::Object* ball = canCatch.Get();
    if (!ball) return;
    ball->SetActive(true);
    if (auto* collider = ball->GetComponent<engine::Collider>()) collider->SetEnabled(false);
    if (engine::Object* role = RoleObject()) ball->transform().SetParent(&role->transform(), true);
    PlaceHeldBall();
}

void RagdollBody::OnEnable() {
    ColliderController* manager = GetComponent<ColliderController>();
    if (!manager) manager = object().AddComponent<ColliderController>();
    grabManager = manager;
    groundManager = manager;
    motionControl = GetComponent<BodyMotion>();
}

void RagdollBody::ShowAim(float markerScale) {
    engine::Object* ball = canCatch.Get();
    engine::Object* quad = Quad.Get();
    if (!ball) {
        if (quad) quad->SetActive(false);
        return;
    }
    if (auto* line = ball->GetComponent<LineController>()) line->updateEndPos(endPos);
    if (quad) {
        quad->SetActive(true);
        quad->transform().SetPosition(endPos);
        quad->transform().SetLocalScale(Vector3(markerScale));
    }
}

void RagdollBody::setSpeedTip(const std::string& txt) {
    if (Ragdoll* rag = ragdoll.Get()) rag->setTip(txt);
}

void RagdollBody::resetSpeedAddition() {
    item.Reset();
    if (AbstractBodyController* c = Controller()) c->speedAddition = 0.0f;
}

float RagdollBody::getSpeedAddition() {
    const AbstractBodyController* c = Controller();
    return c ? c->speedAddition : 0.0f;
}

}  // namespace tumble
