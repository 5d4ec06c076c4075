/*
 * Turns a drag, or a bot's choice of target, into the point where the tower's shots land, and
 * charges the gunner for balls that hit the battery. The panel writes a class-wide drag vector,
 * which the marker uses up in its own Update before handing the new end point to the line and the
 * tower. Firing takes two routes: the panel asks the round for a throw, while a bot's marker calls
 * the tower's fireShot. The battery works apart from the aim and shares just the tower and the
 * match with it.
 */
#include "arena/TowerAim.h"

#include <cmath>
#include <limits>
#include <string>

#include "arena/TowerController.h"
#include "arena/TowerMatch.h"
#include "characters/IBody.h"
#include "characters/DesktopControls.h"
#include "characters/LineController.h"
#include "characters/MobileAction.h"
#include "characters/PlayerInfo.h"
#include "core/ClassStatics.h"
#include "core/GameModel.h"
#include "core/LanguageAutoSet.h"
#include "core/MissionCounter.h"
#include "core/Names.h"
#include "core/PrefabTemplates.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/platform/Input.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/ui/RectTransform.h"
#include "records/RoundPlayerDataInfo.h"
#include "records/Wallet.h"

namespace tumble {

using engine::Vector2;
using engine::Vector3;
namespace Math3 = engine::Math3;

engine::Vector3 TowerControlPanel::InputDirection{0.0f};
engine::Vector2 TowerControlPanel::beginPos{0.0f};
engine::Vector2 TowerControlPanel::movePos{0.0f};
static const ClassStatics::Registrar kStaticsTowerControlPanel{"TowerControlPanel", [] {
    TowerControlPanel::InputDirection = Vector3(0.0f);
    TowerControlPanel::beginPos = Vector2(0.0f);
    TowerControlPanel::movePos = Vector2(0.0f);
}};

namespace {

constexpr float kEndHeight = 1.6f;     ///< the landing point's height
constexpr float kDragSpeed = 0.6f;     ///< m per panel unit per second of the player's drag
constexpr float kBotSpeed = 6.0f;      ///< m/s of the bot gunner's marker
constexpr float kArrived = 0.1f;       ///< m: the bot's marker has reached its aim
constexpr float kRearm = 1.0f;         ///< s between a bot gunner's shots
constexpr int kBuffTowerDefenseParry = 6;

float FlatDistance(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

IBody* BodyOf(engine::Object* root) { return root ? root->GetComponentInChildren<IBody>(true) : nullptr; }

std::string NameOf(engine::Object* root) {
    const PlayerInfo* info = root ? root->GetComponent<PlayerInfo>() : nullptr;
    return info ? info->playerName : std::string();
}

bool IsBot(engine::Object* root) {
    const PlayerInfo* info = root ? root->GetComponent<PlayerInfo>() : nullptr;
    return info && info->isAI;
}

}  // namespace

// --- the marker ------------------------------------------------------------------------------

void NewProjectorController::Start() {
    if (!isStaticProjector && initPos) {
        transform().SetPosition(initPos->transform().position());
        if (engine::Object* area = rp.Get()) area->transform().SetPosition(initPos->transform().position());
    }
    // Looked up before SetEnd, so that the line already gets the first end point.
    if (!lineController) lineController = GetComponent<LineController>();
    SetEnd();
}

void NewProjectorController::setControlArea(engine::Object* area) {
    ControlArea = area;
    initControlAreaPos();
}

void NewProjectorController::initControlAreaPos() {
    engine::Object* area = ControlArea.Get();
    if (!area) return;
    auto child = [area](const char* name) -> engine::Object* {
        engine::Transform* t = area->transform().Find(name);
        return t ? &t->object() : nullptr;
    };
    // A missing child clears its handle, and InitRadius then leaves the radius that depends on it
    // as it was.
    initPos = child(names::kTowerAimStart);
    pos1 = child(names::kTowerAimInner);
    pos3 = child(names::kTowerAimOuter);
    InitRadius();
}

// Needs towerController set beforehand, or both radii keep their old values. Heights are ignored:
// a point 3 m along x and 4 m along z from the tower gives a radius of 5 m.
void NewProjectorController::InitRadius() {
    const TowerController* tower = towerController.Get();
    if (!tower) return;
    const Vector3 at = tower->transform().position();
    if (pos1) minRadius = FlatDistance(at, pos1->transform().position());
    if (pos3) maxRadius = FlatDistance(at, pos3->transform().position());
}

void NewProjectorController::resetInitPostion() {
    if (isStaticProjector || !initPos) return;
    transform().SetPosition(initPos->transform().position());
    if (engine::Object* area = rp.Get()) area->transform().SetPosition(initPos->transform().position());
    SetEnd();
}

void NewProjectorController::NPCFire(engine::Object* npc) {
    canNPCFire = true;
    fireNPC = npc;
}

// Called after each move of the marker, so the line and the tower's aim stay in step with it. The
// marker's own height is not passed on.
void NewProjectorController::SetEnd() {
    const Vector3 p = transform().position();
    endPos = Vector3(p.x, kEndHeight, p.z);
    if (LineController* line = lineController.Get()) line->updateEndPos(endPos);
    if (TowerController* tower = towerController.Get()) tower->aimEndPos = endPos;
}

void NewProjectorController::Update() {
    if (isStaticProjector) return;
    const RoundState round = TowerMatch::Of(towerMatch).RoundState();
    if (round == RoundState::None || round == RoundState::GameOver || round == RoundState::BeforeReady) return;
    // Done even while nobody holds the tower, so the aim follows a marker that was moved from
    // elsewhere.
    SetEnd();
    const TowerController* tower = towerController.Get();
    if (!tower || !tower->getHoldPlayer()) return;
    if (tower->getIsMainPlayer()) PlayerAims();
    else if (fireNPC) BotAims();
}

// The drag's y moves the marker away from the tower or towards it, its x sideways around it. The
// ring and the side on which the control area lies then limit the result.
void NewProjectorController::PlayerAims() {
    const TowerController& tower = *towerController.Get();
    const Vector3 centre = tower.transform().position();
    const Vector3 d = TowerControlPanel::InputDirection;
    Vector3 toArea = ControlArea ? ControlArea->transform().position() - centre : Vector3(0.0f);
    toArea.y = 0.0f;
    const Vector3 A = Math3::Normalized(toArea);
    initForward = Math3::Normalized(transform().position() - centre);
    // The minus sign makes this the right-hand side as seen from the tower: with forward along +z
    // it points along +x.
    initRight = Math3::Normalized(-glm::cross(initForward, Math3::Up()));
    const Vector3 before = transform().position();
    // A drag of 10 units in a frame of 0.02 s gives 10 × 0.6 × 0.02 = 0.12 m.
    transform().SetPosition(before + (initForward * d.y + initRight * d.x) * (engine::Time::deltaTime() * kDragSpeed));
    // The drag is used up once it has moved the marker. Otherwise a finger held still would push
    // it on by the same offset each frame.
    if (!Math3::Equal(d, Vector3(0.0f))) TowerControlPanel::Reset();
    const float height = initPos ? initPos->transform().position().y : before.y;
    Vector3 p = transform().position();
    // The step follows the line from tower to marker and may slope, so the fixed height is put
    // back before the ring is checked.
    p.y = height;
    const Vector3 offset(p.x - centre.x, 0.0f, p.z - centre.z);
    const float r = Math3::Magnitude(offset);
    // Too far out, the point slides back along its own direction: with a maximum of 10 m, an
    // offset of (9, 12) is 15 m long and becomes (6, 8).
    if (r > maxRadius && r > 0.0f) {
        const Vector3 o = offset * (maxRadius / r);
        p = Vector3(centre.x + o.x, height, centre.z + o.z);
    } else if (r < minRadius) {
        // Too close in, the point is mirrored through the tower. A marker that came from the
        // control area's side thus lands behind the tower, and the check below returns it to where
        // it was.
        p = Vector3(centre.x - offset.x, height, centre.z - offset.z);
    }
    transform().SetPosition(p);
    initForward = Math3::Normalized(p - centre);
    // The bound is the smallest positive float, so this means zero or less: a point square to the
    // control area's direction, or behind the tower, undoes the whole step.
    if (glm::dot(A, initForward) < std::numeric_limits<float>::denorm_min()) transform().SetPosition(before);
    SetEnd();
}

void NewProjectorController::BotAims() {
    // During the wait after a shot the marker stands still as well.
    if (!canNPCFire) return;
    const float height = transform().position().y;
    if (engine::Object* target = checkNearPlayer()) {
        findPlayer = target;
        // Zero stands for no point chosen. Clearing it here makes the bot pick a fresh random
        // point once it has no target left.
        findFireToPos = Vector3(0.0f);
        const Vector3 t = target->transform().position();
        // The aim takes the marker's own height, so the arrival test measures along the ground.
        const Vector3 aim(t.x, height, t.z);
        if (Math3::Distance(transform().position(), aim) < kArrived) Fire();
        else MoveToward(aim);
        return;
    }
    CreateRandomPosition();
    if (Math3::Distance(transform().position(), findFireToPos) < kArrived) {
        findFireToPos = Vector3(0.0f);
        Fire();
    } else {
        MoveToward(findFireToPos);
    }
}

void NewProjectorController::MoveToward(const Vector3& aim) {
    // The step is not cut short at the aim. In a frame of 0.02 s it is 6 × 0.02 = 0.12 m, so from
    // 0.11 m away the marker passes a still aim by 0.01 m and counts as arrived on the next frame.
    const Vector3 step = Math3::Normalized(aim - transform().position()) * (engine::Time::deltaTime() * kBotSpeed);
    transform().SetPosition(transform().position() + step);
    SetEnd();
}

void NewProjectorController::Fire() {
    if (TowerController* tower = towerController.Get(); tower && tower->fireShot)
        tower->fireShot(*tower, fireNPC.Get(), true, -1);
    // Cleared before the wait begins, so the next Update cannot fire again; Rearm sets it once the
    // wait is over.
    canNPCFire = false;
    StartCoroutine(Rearm());
}

engine::Routine NewProjectorController::Rearm() {
    co_await engine::WaitForSeconds(kRearm);
    canNPCFire = true;
}

engine::Object* NewProjectorController::checkNearPlayer() const {
    const TowerController* tower = towerController.Get();
    if (!tower) return nullptr;
    const engine::Object* gunner = tower->getHoldSelfPlayer();
    const Vector3 at = tower->transform().position();
    engine::Object* best = nullptr;
    float bestDistance = 1000000.0f;
    for (engine::Object* root : TowerMatch::Of(towerMatch).Characters()) {
        if (!root || root == gunner) continue;
        IBody* body = BodyOf(root);
        const PlayerInfo* info = root->GetComponent<PlayerInfo>();
        if (!body || !info || !info->isAlive) continue;
        using S = IBody::RoleState;
        if (body->state != S::Idle && body->state != S::Walk && body->state != S::Jump) continue;
        // This distance includes height, unlike the two radii: a body 6 m out and 8 m below the
        // tower's position counts as 10 m away.
        const float d = Math3::Distance(at, body->transform().position());
        if (d < bestDistance && d > minRadius && d < maxRadius) {
            bestDistance = d;
            // The object whose position was just measured, so BotAims walks to that same spot
            // rather than to the root's.
            best = &body->object();
        }
    }
    return best;
}

void NewProjectorController::CreateRandomPosition() {
    // A random point still being walked to is kept, or the marker would change course every frame.
    if (!Math3::Equal(findFireToPos, Vector3(0.0f))) return;
    const Vector3 p = TowerMatch::Of(towerMatch).RandomPoint(rp.Get());
    findFireToPos = Vector3(p.x, transform().position().y, p.z);
}

// --- the drag panel ----------------------------------------------------------------------------

Vector2 TowerControlPanel::Local(const engine::ui::PointerEventData& data) const {
    Vector2 local(0.0f);
    if (const auto* rect = GetComponent<engine::ui::RectTransform>())
        engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, data.position, local);
    return local;
}

void TowerControlPanel::OnPointerDown(engine::ui::PointerEventData& data) {
    fingerDown_ = true;
    beginPos = Local(data);
}

void TowerControlPanel::Update() {
    if (fingerDown_) return;
    const Vector2 stick = DesktopControls::KeyboardStick() + DesktopControls::PadStick();
    if (stick.x != 0.0f || stick.y != 0.0f) {
        const float length = std::sqrt(stick.x * stick.x + stick.y * stick.y);
        // Shortens a diagonal without raising a light push: (1, 1) becomes about (0.71, 0.71),
        // while (0.5, 0) stays and gives 4.5 units.
        const Vector2 d = length > 1.0f ? stick / length : stick;
        InputDirection = Vector3(d.x, d.y, 0.0f) * kKeyAimUnits;
    }
    using engine::Input;
    const bool fire = Input::GetKeyDown(engine::KeyCode::Return) || Input::GetKeyDown(engine::KeyCode::K) ||
                      (Input::padCount() > 0 && Input::GetPadButtonDown(0, engine::PadButton::B));
    if (fire)
        matchLinks.round().mainPlayerThrow();
}

void TowerControlPanel::OnDrag(engine::ui::PointerEventData& data) {
    movePos = Local(data);
    // Measured from beginPos rather than added up, so several drag events before the marker reads
    // them still give the full distance. From 10 to 16 gives 6; after Reset has moved beginPos to
    // 16, going on to 19 gives 3.
    const Vector2 d = movePos - beginPos;
    InputDirection = Vector3(d.x, d.y, 0.0f);
}

void TowerControlPanel::Reset() {
    InputDirection = Vector3(0.0f);
    beginPos = movePos;
}

void TowerControlPanel::OnPointerUp(engine::ui::PointerEventData& /*data*/) {
    fingerDown_ = false;
    // Drops the part of the drag not yet used before the throw, so lifting the finger does not
    // shift the aim.
    Reset();
    beginPos = movePos = Vector2(0.0f);
    matchLinks.round().mainPlayerThrow();
}

// --- the battery ---------------------------------------------------------------------------------

int BatteryController::PayBatteryGold(const Vector3& from) {
    const GameModel rules(mode);
    const int lo = rules.GetRandomMinGold(), hi = rules.GetRandomMaxGold();
    // The upper bound is exclusive, hence the + 1: a range of 3 to 5 draws from Range(3, 6). A
    // reversed range pays lo and takes no draw from the stream.
    const int n = hi >= lo ? draws.Draws().Range(lo, hi + 1) : lo;
    TowerMatch& match = TowerMatch::Of(towerMatch);
    // Paid before the coins fly: a match that ends during the flight keeps the gold.
    if (RoundPlayerDataInfo* round = match.RoundCounters()) round->mostgold = Wallet::Sum(round->mostgold, n);
    match.CoinPanel(Wallet::Sum(Wallet::Balance(Currency::Gold), n));
    RaiseMissionCounter(MissionCounter::MostGold, Wallet::Sum(MissionCounterTotal(MissionCounter::MostGold), n));
    match.GoldFlight(n, from);
    return n;
}

void BatteryController::OnCollisionEnter(const engine::Collision& collision) {
    engine::Object* ballObject = collision.gameObject;
    TowerController* tower = towerController.Get();
    if (!ballObject || !tower || !ballObject->CompareTag(names::kTagBall) || !tower->getHoldPlayer()) return;
    TowerMatch& match = TowerMatch::Of(towerMatch);
    const std::optional<TowerBallFacts> ball = match.BallFacts(*ballObject);
    if (!ball || ball->rollerType != 2) return;
    // A ball that bounces and hits again stops here. One that struck while the tower was empty was
    // turned away earlier without being recorded, so it can still count later.
    for (int id : collisionIDs)
        if (id == ball->objectId) return;
    collisionIDs.push_back(ball->objectId);

    // A ball whose thrower is gone still costs the gunner its time; it scores nobody.
    engine::Object* thrower = ball->owner;
    const std::string who = NameOf(thrower);
    const std::string throwerTip = who + LanguageAutoSet::GetLang(10007);
    engine::Object* gunner = tower->getHoldSelfPlayer();
    bool costs = true;
    if (tower->getIsMainPlayer()) {
        IBody* body = BodyOf(gunner);
        const bool parried = body && body->TryConsumeBuff(kBuffTowerDefenseParry, false);
        match.Tip(throwerTip, 2.0f);
        if (thrower && IsBot(thrower)) match.Score(*thrower, 1);
        // A parry spares the gunner the lost time and the hit tip; the thrower's tip and a bot's
        // point have already been given.
        if (parried) costs = false;
        else match.HitTip(*ballObject, who, NameOf(gunner));
    } else {
        match.HitTip(*ballObject, who, NameOf(gunner));
        match.Tip(throwerTip, 2.0f);
        if (thrower && IsBot(thrower)) {
            match.Score(*thrower, 1);
        } else if (thrower) {
            // Same point as for a bot, but a thrower not marked as AI also brings in gold.
            match.Score(*thrower, 1);
            PayBatteryGold(ballObject->transform().position());
        }
    }
    // The order matters: CostTime takes the time off as it answers, so a parried hit must not
    // reach it. With 3 s left and a costTime of 5 it returns -2 and the phone shakes; the running
    // count-down then ends the hold in the tower's own Update.
    if (costs && tower->CostTime() <= 0.0f)
        if (MobileAction* phone = MobileAction::instance.Get()) phone->StartShake();
    // A collision reported without contact points puts the blast at the ball instead.
    const Vector3 at = collision.contactCount() > 0 ? collision.GetContact(0).point : ballObject->transform().position();
    if (PrefabTemplates::ParticleTowerBoom)
        PrefabTemplates::ParticleTowerBoom.Instantiate(at, engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace tumble
