/*
 * Moves a body from the tower pad onto the tower in three stages: claim the pad, fill the gauge,
 * mount. The player's body starts this in LateUpdate, where a downward ray hit claims the pad and
 * runs CheckRayStay, and losing the pad runs CheckRayExit. CheckRayStay settles whether this body
 * may take the tower, and Fill then either advances the gauge or tells it to mount. MountPlayer
 * and MountBot hide the real body and hand the tower a copy plus a callback that parks the
 * original. Start has to run first, since it binds the body and the gauge that later calls rely
 * on.
 */
#include "arena/MyFootCollision.h"

#include <string>

#include "arena/GearPositionController.h"
#include "arena/TowerController.h"
#include "arena/TowerGearController.h"
#include "arena/TowerGearSliderController.h"
#include "characters/AbstractBodyController.h"
#include "characters/IBody.h"
#include "characters/RagdollBody.h"
#include "core/LanguageAutoSet.h"
#include "core/Names.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace tumble {

using engine::Vector3;

namespace {

constexpr const char* kTag = "MyFootCollision";
constexpr int kKnockThemOffText = 14641;
constexpr float kPadRay = 1.0f;       ///< m below the body
constexpr float kBotFillRate = 0.5f;  ///< a bot fills the pad in 2 s, whatever the buffs
constexpr float kCopyYaw = 180.0f;
constexpr const char* kPlayerCopyName = "11111";

// Accepts a null slider and also returns null when the object has no gauge component, so callers
// test one result for both cases.
TowerGearSliderController* Gauge(const engine::Object* slider) {
    return slider ? slider->GetComponent<TowerGearSliderController>() : nullptr;
}

// The body that `body` drags lets go: its jump and drag flags cleared, standing idle.
void ReleaseDragged(IBody& body) {
    engine::Object* dragged = body.dragPlayer.Get();
    if (IBody* other = dragged ? dragged->GetComponentInChildren<IBody>(true) : nullptr) {
        other->isItemJump = false;
        other->isDraging = false;
        other->state = IBody::RoleState::Idle;
        other->ReleaseHands();
    }
    // The link is dropped even when the dragged object is already gone or has no body, so no stale
    // drag survives the mounting.
    body.dragPlayer.Reset();
}

// The real body parked where the tower tells: idle, still and hidden.
void Park(IBody& body, engine::Transform& at) {
    // Only a RagdollBody can be parked; a body of another kind keeps its position and state.
    auto* ragdoll = dynamic_cast<RagdollBody*>(&body);
    if (!ragdoll) return;
    ragdoll->SetPosition(at.position());
    ragdoll->state = IBody::RoleState::Idle;
    if (AbstractBodyController* c = ragdoll->Controller()) c->walkSpeed = 0.0f;
    ragdoll->disappearSelf(true);
}

// The held ball object goes with the mounting.
void DropHeldBallObject(IBody& body) {
    if (engine::Object* held = body.canCatch.Get()) engine::Object::Destroy(held);
    body.canCatch.Reset();
}

// The gunner copy: invincible, hidden, facing the back of the tower's yaw.
void DressCopy(engine::Object& copy) {
    IBody* body = copy.GetComponentInChildren<IBody>(true);
    if (!body) return;
    body->SetInvincible(true);
    if (auto* ragdoll = dynamic_cast<RagdollBody*>(body)) {
        ragdoll->disappearSelf(true);
        if (AbstractBodyController* c = ragdoll->Controller()) c->BodyLookRotation(kCopyYaw, 0.0f);
    }
}

// Falls back to the tower's own position when it has no such child, so a copy always gets a place
// to stand.
Vector3 ModelPos(const TowerController& tower) {
    const engine::Transform* at = tower.transform().Find(names::kTowerModelPos);
    return at ? at->position() : tower.transform().position();
}

// The match the body's links hand on: the sensor is added to a body at run time and has no other
// way to its match.
PadMatch& MatchOf(const engine::Handle<IBody>& body) {
    // A body that is gone yields the NoMatch links, so callers get a reference in every case and
    // need no null test.
    const IBody* b = body.Get();
    return PadMatch::Of(b ? b->matchLinks : MatchLinks::NoMatch());
}

}  // namespace

void MyFootCollision::Start() {
    // The component sits on the same object as the body. Without one, iBody stays empty, and both
    // LateUpdate and CheckRayStay return early.
    IBody* body = GetComponent<IBody>();
    if (body) {
        iBody = body;
        isAI = !body->IsPlayerBody();
    }
    const auto* ragdoll = dynamic_cast<const RagdollBody*>(body);
    const AbstractBodyController* controls = ragdoll ? ragdoll->Controller() : nullptr;
    // The buff is an offset in seconds, not a factor: a base of 2 with a buff of -0.5 gives 1.5 s.
    // It is read once here, so a buff applied later does not change gearTime by itself.
    gearTime = baseGearTime + (controls ? controls->buffTowerGearTime : 0.0f);
    if (TowerGearController* pads = TowerGearController::instance.Get()) slider = pads->openTowerGearSlider.Get();
    // This may find nothing yet; Fill looks again whenever the handle is empty.
    m_stage = GetMap();
}

engine::Object* MyFootCollision::GetMap() const {
    const int rad = MatchOf(iBody).MapNumber();
    const int n = rad == 1 || rad == 2 ? rad : 3;
    return engine::Object::Find(names::kMapRootPrefix + std::to_string(n));
}

void MyFootCollision::LateUpdate() {
    IBody* body = iBody.Get();
    if (!body || isAI || !body->isActiveAndEnabled()) return;
    const TowerGearController* pads = TowerGearController::instance.Get();
    TowerGear* pad = pads ? pads->GetOpenTowerGearScript() : nullptr;
    // With no open pad, no tower or a round that has not begun, neither branch below runs, so the
    // pad's holder and the gauge stay as they were.
    if (!pad || !MatchOf(iBody).HasTower() || !body->matchLinks.round().readyIsGo()) return;
    engine::RaycastHit hit;
    // The layer mask narrows what the ray can meet, and the tag then picks the pad out of whatever
    // else lies on that layer.
    const bool onPad = engine::Physics::Raycast(body->transform().position(), -engine::Math3::Up(), hit, kPadRay,
                                                1 << names::kLayerIgnoreLadder) &&
                       hit.collider && hit.collider->object().CompareTag(names::kTagTowerGear);
    if (onPad) {
        const engine::Object* holder = pad->GetBody();
        // The first body on the pad keeps it. A second one neither fills the gauge nor resets it.
        if (holder && holder != &body->object()) return;
        pad->SetBody(&body->object());
        CheckRayStay();
    } else if (pad->ClearBody(&body->object())) {
        // Reached only when ClearBody returns true, so a player walking elsewhere does not zero a
        // gauge that another body is filling.
        CheckRayExit();
    }
}

void MyFootCollision::CheckRayExit() {
    engine::Log::Info(kTag, "CheckRayExit!!!!!");
    CloseSlider();
}

void MyFootCollision::CloseSlider() {
    if (TowerGearSliderController* gauge = Gauge(slider.Get())) gauge->SetPercent(0.0f);
}

bool MyFootCollision::Fill(float perSecond) {
    // While a gear trap holds the stage flag nothing fills and nobody mounts: the trap and the
    // tower never run their effects at once.
    engine::Object* stage = m_stage.Get();
    if (!stage) {
        stage = GetMap();
        m_stage = stage;
    }
    GearPositionController* gears = stage ? stage->GetComponent<GearPositionController>() : nullptr;
    // The percent is left untouched here, so a fill interrupted by the flag pauses and later
    // resumes from the same point.
    if (gears && gears->isOpenSlider) return false;
    engine::Object* gaugeObject = slider.Get();
    TowerGearSliderController* gauge = Gauge(gaugeObject);
    if (!gauge) return false;
    // The test comes before the add, so the call that reaches 1 still returns false and the next
    // one mounts. At 0.5 per second and 0.02 s frames each call adds 0.01: about 100 calls fill
    // the gauge and the one after returns true.
    if (gauge->GetPercent() < 1.0f) {
        gaugeObject->SetActive(true);
        gauge->AddPercent(engine::Time::deltaTime() * perSecond);
        return false;
    }
    // The flag is raised before the caller mounts, which shuts out other fills from this moment.
    // Nothing in this class lowers it again.
    if (gears) gears->isOpenSlider = true;
    gauge->SetPercent(0.0f);
    return true;
}

void MyFootCollision::CheckRayStay() {
    TowerController* tower = TowerController::instance.Get();
    IBody* body = iBody.Get();
    if (!tower || !body || !tower->canLogin) return;
    PadMatch& match = MatchOf(iBody);
    engine::Object* root = body->RoleObject();
    if (!isAI) {
        if (body->isDraging) return;
        // In ball debug mode both occupant checks are skipped, so the player can mount a tower
        // that is already held.
        if (!match.BallDebug()) {
            if (tower->getHoldPlayer()) {
                match.Tip(LanguageAutoSet::GetLang(kKnockThemOffText, "扔个球打他下来"), 2.0f);
                return;
            }
            if (root && tower->getHoldSelfPlayer() == root) {
                engine::Log::Error(kTag, "自己尝试顶替自己 !!!! error!!!");
                return;
            }
        }
        // The first stand on the pad says what it is for: a newcomer who walks on and off never
        // learns that staying on it fills the bar and mounts the cannon.
        if (!mountHintShown_) {
            // Set only after the checks above have passed, so a player turned away from an
            // occupied tower still gets the hint on a later stand.
            mountHintShown_ = true;
            match.Tip(LanguageAutoSet::GetLang(kMountHintText, "站在平台上别动，进度条满了就能登上炮台"), 3.0f);
        }
        // For the player this runs on every standing frame; a bot calls it once, in MountBot.
        match.PushTrap();
        // Fill takes a rate, hence the reciprocal: 2 s gives 0.5 per second. A large negative buff
        // could bring gearTime to 0 or below, and the base time then stands in, avoiding a
        // division by zero or a gauge that runs backwards.
        if (Fill(1.0f / (gearTime > 0.0f ? gearTime : baseGearTime))) MountPlayer(*body);
        return;
    }
    // A bot gives up silently where the player gets a tip, and debug mode does not let it past a
    // holder.
    if (body->isDraging || tower->getHoldPlayer()) return;
    if (root && tower->getHoldSelfPlayer() == root) {
        engine::Log::Error(kTag, "AI自己尝试顶替AI自己 !!!! error!!!");
        return;
    }
    if (Fill(kBotFillRate)) MountBot(*body);
}

void MyFootCollision::MountPlayer(IBody& body) {
    TowerController* tower = TowerController::instance.Get();
    PadMatch& match = MatchOf(iBody);
    match.TowerBulletPanel(true);
    if (TowerGearController* pads = TowerGearController::instance.Get()) pads->CloseShowGear();
    selfRole = body.RoleObject();
    if (auto* ragdoll = dynamic_cast<RagdollBody*>(&body)) ragdoll->disappearSelf(true);
    body.SetInvincible(true);
    match.SetPlayerInputAllowed(false);
    body.state = IBody::RoleState::Idle;
    DropHeldBallObject(body);

    // The copy can be null. Naming and dressing are then skipped, but the tower is still told of
    // its new holder.
    engine::Object* copy = match.MakePlayerCopy(ModelPos(*tower), tower->object());
    if (copy) {
        copy->SetName(kPlayerCopyName);
        DressCopy(*copy);
    }
    match.TowerControlPanel(true);
    if (body.dragPlayer) ReleaseDragged(body);
    match.SetRoundState(RoundState::PlayerTower);
    // The callback holds a handle rather than the reference, because the tower may run it after
    // the body is destroyed; the handle then resolves to null and parking is skipped.
    engine::Handle<IBody> parked(&body);
    tower->setNewHoldPlayer(copy, selfRole.Get(), true, [parked](engine::Transform& at) {
        if (IBody* b = parked.Get()) Park(*b, at);
    });
}

// Follows the same order as MountPlayer but leaves the player's panels and input alone, builds the
// copy from the bot's own body and passes false to mark the holder as a bot.
void MyFootCollision::MountBot(IBody& body) {
    TowerController* tower = TowerController::instance.Get();
    PadMatch& match = MatchOf(iBody);
    if (TowerGearController* pads = TowerGearController::instance.Get()) pads->CloseShowGear();
    selfRole = body.RoleObject();
    if (auto* ragdoll = dynamic_cast<RagdollBody*>(&body)) ragdoll->disappearSelf(true);
    body.SetInvincible(true);
    match.PushTrap();
    body.state = IBody::RoleState::Idle;
    DropHeldBallObject(body);

    engine::Object* copy = match.MakeBotCopy(body, ModelPos(*tower), tower->object());
    if (copy) DressCopy(*copy);
    if (body.dragPlayer) ReleaseDragged(body);
    match.SetRoundState(RoundState::BotTower);
    engine::Handle<IBody> parked(&body);
    tower->setNewHoldPlayer(copy, selfRole.Get(), false, [parked](engine::Transform& at) {
        if (IBody* b = parked.Get()) Park(*b, at);
    });
}

}  // namespace tumble
