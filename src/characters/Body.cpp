/*
 * Ties the player's ragdoll body to the match. Its overrides extend RagdollBody's step with the
 * held ball, the aim, the walked distance and climbing, while the frame updates watch the ground
 * below, the line to the tower and balls flying past. Requests to the stage, screen, round and
 * balls go out through matchLinks. Buffs are spent through TryConsumeBuff just before the flag or
 * factor they set is read, so that order matters. A fall goes through FallOff, which ends in a
 * reset or, when no life is left, in deadPlayer.
 */
#include "characters/Body.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "characters/BodyController.h"
#include "characters/BodyMotion.h"
#include "characters/ColliderController.h"
#include "characters/CollisionProbe.h"
#include "characters/HandAction.h"
#include "characters/LineController.h"
#include "characters/LineRenderController.h"
#include "characters/PlayerInfo.h"
#include "characters/Ragdoll.h"
#include "characters/Role.h"
#include "core/AudioController.h"
#include "core/ClassStatics.h"
#include "core/DelayDo.h"
#include "core/GameData.h"
#include "core/MyReplayRecorder.h"
#include "core/Names.h"
#include "core/PrefabTemplates.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "records/BuffType.h"
#include "records/LoadStageAndBallXML.h"
#include "records/MatchSetup.h"
#include "records/RoundPlayerDataInfo.h"
#include "records/StatisticalDataManager.h"

namespace tumble {

engine::Handle<Body> Body::instance;
std::vector<engine::Handle<Body>> Body::all;
static const ClassStatics::Registrar kStaticsBody{"Body", &Body::ResetStatics};

using engine::Vector3;
namespace Math3 = engine::Math3;

namespace {

constexpr const char* kTag = "Body";
constexpr float kHeldBallHeight = 1.45f;  ///< m above the body's root
constexpr float kMarkerScale = 1.3f;
// Another's ball in flight counts as passing once it is nearer than this, measured in all three
// axes.
constexpr float kPassDistance = 4.0f;
constexpr float kMaxStepWalk = 1.0f;  ///< m in one physics step (50 m/s)

}  // namespace

void Body::ResetStatics() {
    instance.Reset();
    all.clear();
}

void Body::Awake() { RagdollBody::Awake(); }

void Body::OnEnable() {
    all.emplace_back(this);
    // With several bodies, the one enabled last is the instance.
    instance = this;
    RagdollBody::OnEnable();
}

void Body::OnDisable() {
    // Empty handles go as well, so bodies that are gone do not gather in the list.
    std::erase_if(all, [this](const engine::Handle<Body>& h) { return !h || h.Get() == this; });
}

void Body::Initialize() {
    ragdoll = GetComponentInChildren<Ragdoll>();
    // A motion component assigned beforehand is kept; otherwise the one on this object is used.
    if (!motionControl) motionControl = GetComponent<BodyMotion>();
    if (BodyMotion* m = motionControl.Get()) m->Initialize();
    InitializeBodies();
    initialized_ = true;
    // A body without a Role is treated as a played one; a model copy gets neither an aim marker
    // nor a hit rule.
    if (const Role* role = player.Get(); !(role && role->isModel)) {
        // The test keeps a repeated Initialize from making a second marker.
        if (!Quad) MakeAimMarker();
        matchLinks.balls().addHitRule(object());
    }
}

// ---------------------------------------------------------------------------------------------
// The physics step

void Body::FixedUpdate() {
    if (const Role* role = player.Get(); role && role->isModel) return;
    PhysicsStep();
}

void Body::BeforeStep() {
    PlaceHeldBall();
    CatchFirePos();
    if (!GameData::IsNewPlayerHelp) {
        // The tower is offered from three balls up. One of the two signals is sent at each step,
        // so the arrow follows a ball thrown or a tower taken at once.
        const bool offer = bulletCount() >= 3 && matchLinks.stage().freeTowerOffered();
        matchLinks.screen().towerArrow(offer ? TowerArrowSignal::Blink : TowerArrowSignal::StopBlink);
    }
    CountMoveDistance();
    // Saved after CountMoveDistance, which measures against the previous step's position; the
    // other way round the distance would be 0.
    lastPos = transform().position();
}

void Body::RunDrive() {
    // The knock-out comes before the drive, so the base drive already works on an unconscious
    // body.
    if (BodyController* c = controls.Get(); c && c->unconscious) MakeUnconscious();
    RagdollBody::RunDrive();
}

void Body::AimRotations(engine::Quaternion& aim, engine::Quaternion& heldBall) const {
    // Above hand status 1 a fixed pose replaces both rotations and the base aim is not worked out.
    if (matchLinks.round().playerHandStatus() > 1) {
        aim = heldBall = Math3::Euler(-16.0f, -27.0f, 0.0f);
        return;
    }
    RagdollBody::AimRotations(aim, heldBall);
}

void Body::AfterGroundRead() { UpdateClimbMeasure(); }

void Body::FaceFirstLanding(bool standing) {
    BodyController* c = controls.Get();
    if (!c) return;
    // The body faces 90 degrees only when it stands in the training; a match, or a landing that
    // does not stand, gives -90.
    c->cameraYawAngle = (standing && GameData::IsNewPlayerHelp) ? 90.0f : -90.0f;
}

void Body::OnFallStep() {
    matchLinks.screen().towerArrow(TowerArrowSignal::Pause);
}

void Body::OnAirborne() {
    if (Ragdoll* rag = ragdoll.Get()) {
        const CollisionProbe* left = rag->partLeftHand.sensor.Get();
        const CollisionProbe* right = rag->partRightHand.sensor.Get();
        // One hand holding something is enough to turn an airborne body into a climbing one; a
        // missing sensor counts as an empty hand.
        if ((left && left->grabObject) || (right && right->grabObject)) state = RoleState::Climb;
    }
}

void Body::AfterLimit() {
    if (matchLinks.stage().stagePropCarried())
        if (engine::Object* bomb = stageProp.Get(); bomb && ragdoll)
            if (engine::Object* hand = ragdoll->partRightHand.transform.Get())
                bomb->transform().SetPosition(hand->transform().position() + Vector3(0.0f, 0.0f, 2.0f));
    // isOnceDwon says the life for the current fall is already taken. Clearing it only when the
    // body idles or walks on the ground keeps a second FallOff before that from taking another
    // life.
    if (onGround && (state == RoleState::Idle || state == RoleState::Walk)) isOnceDwon = false;
}

void Body::CountMoveDistance() {
    if (isFirstStand) return;
    RoundPlayerDataInfo* round = matchLinks.round().roundRecord();
    // Without a round record nothing is counted, not even in the overall statistics.
    if (!round) return;
    const Vector3 here = transform().position();
    // Height is left out, so climbing and falling straight down add no distance.
    const float d = std::hypot(here.x - lastPos.x, here.z - lastPos.z);
    // More than this in one step is a respawn moving the body, not a walk.
    if (!(d > 0.0f) || d > kMaxStepWalk) return;
    round->roundmovedistance += d;
    if (StatisticalDataManager* stats = StatisticalDataManager::instance.Get()) stats->AddMoveDistance(d);
}

void Body::UpdateClimbMeasure() {
    const Vector3 here = transform().position();
    if (hasGrabbed) {
        // The start follows the body down, so the climb is measured from the lowest point: grabbed
        // at 1.0 m and sunk to 0.8 m, the body counts as climbing above 1.3 m.
        if (here.y < grabStartPosition.y) grabStartPosition = here;
        isClimbing = here.y - grabStartPosition.y > 0.5f;
    } else {
        isClimbing = false;
    }
    // hadGrabbed_ still holds the previous step's value here, so the start is taken once, at the
    // step where the grab begins. Updating it earlier would lose that moment.
    if (hasGrabbed && !hadGrabbed_) grabStartPosition = here;
    hadGrabbed_ = hasGrabbed;
}

// ---------------------------------------------------------------------------------------------
// Falls off the map

void Body::CountStatistic(const char* field) { AddStatistic(field, 1); }

// Settles what a fall costs and tells whether the body is gone: true is returned only when the
// last life went and this object is no longer active.
bool Body::FallOff() {
    // Once the match is over its results stand: a fall takes no life and counts nothing, and
    // the body is put away with the others when the results are saved.
    if (matchLinks.round().matchOver()) return false;
    if (isHitDown) {
        // A body knocked off the stage by a hit already paid its life for that hit.
        CountStatistic("hiedfalldowncount");
        matchLinks.round().resetPlayer();
        return false;
    }
    isFallDown = true;
    static const char* const kGearFloors[] = {"floor2", "floor3", "floor4", "floor5",
                                              "floor6", "floor7", "floor8", "floor9"};
    // LastGroundName keeps the last floor the downward ray met, so it still names that floor while
    // the body is falling.
    if (std::find(std::begin(kGearFloors), std::end(kGearFloors), LastGroundName) != std::end(kGearFloors))
        CountStatistic("hitgearcount");
    CountStatistic("falldowncount");

    PlayerInfo* info = GetComponentInParent<PlayerInfo>();
    if (info && !isOnceDwon) {
        // The buff is spent before its flag is read, because the use itself sets the flag and a
        // use beyond the count ends the buff.
        TryConsumeBuff(ToInt(BuffType::SHATTER_RESISTANT), false);
        if (isBuffShatterResistant) {
            // The save takes no life, so it marks no life as taken: the respawn lifts the body
            // at once, and its next fall may use the buff again.
            engine::Log::Info(kTag, "掉落防摔了！！！！！");
        } else {
            engine::Object* role = player ? &player->object() : &info->object();
            if (AudioController* audio = AudioController::instance.Get()) audio->PlayAudioAtGameScene(22, role);
            // The training has no lives to lose: a newcomer who walks off the yard comes back
            // as often as it takes, or a third fall would leave the training without its player.
            const int life = GameData::IsNewPlayerHelp ? info->Life() : info->deadLife();
            // Set before the life is checked, so both outcomes leave this fall marked as paid.
            isOnceDwon = true;
            if (life < 1) {
                state = RoleState::Dead;
                deadPlayer();
                // deadPlayer switches the role object off, which also makes a body beneath it
                // inactive. If no role was found the body may still be active, and false is
                // returned.
                return !object().activeInHierarchy();
            }
        }
    }
    // Reached with lives left, after a fall the buff absorbed, when this fall was already paid
    // for, or when there is no PlayerInfo above the body.
    matchLinks.round().resetPlayer();
    return false;
}

// Takes the player out of the match in a fixed order: counted out, removed, switched off, then the
// match is ended. Without a Role the object of the PlayerInfo above is used; with neither, only
// the match ends.
void Body::deadPlayer() {
    engine::Object* role = player ? &player->object() : nullptr;
    if (!role)
        if (PlayerInfo* info = GetComponentInParent<PlayerInfo>()) role = &info->object();
    MatchRound& match = matchLinks.round();
    // Out before the match ends, so the board ranks the player below everyone still standing.
    if (role) match.countOut(*role);
    if (role) match.removePlayer(*role);
    if (role) role->SetActive(false);
    match.gameOver(2);
}

// ---------------------------------------------------------------------------------------------
// Frame work

void Body::Update() {
    engine::RaycastHit hit;
    // A mask has one bit per layer, so the ray meets that single layer and nothing else.
    const int layer = 1 << names::kLayerIgnoreLadder;
    // A miss leaves the old name in place, which FallOff relies on once the body is over the edge.
    if (engine::Physics::Raycast(transform().position(), Vector3(0.0f, -1.0f, 0.0f), hit, 1.0f, layer) && hit.collider)
        LastGroundName = hit.collider->object().name();
    // No line is drawn before the first landing is over.
    if (!isFirstStand && !isOnTower) DrawLineToTower();
    // The body is hidden while it mans the tower; its line would otherwise stay where it was last
    // drawn, a dashed stroke from the pad running out from under the cannon in the gunner's view.
    // The first drawing after the hold shows it again.
    if (isOnTower)
        if (engine::Object* line = LineRender.Get()) line->SetActive(false);
    if (!GameData::IsNewPlayerHelp) CheckBallPass();
}

void Body::LateUpdate() {
    if (!GameData::IsNewPlayerHelp) CheckMapGear();
}

// Fills the gear tile while the body stands on it and empties it when the body steps onto other
// ground. The three ray outcomes differ: a miss changes nothing, other ground closes the slider,
// and the tagged tile goes on filling.
void Body::CheckMapGear() {
    MatchStage& match = matchLinks.stage();
    if (!match.gearTileFillable()) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(transform().position(), Vector3(0.0f, -1.0f, 0.0f), hit, 1.0f,
                                  1 << names::kLayerIgnoreLadder) ||
        !hit.collider)
        return;  // in the air: the fill stays as it is
    if (!hit.collider->object().CompareTag(names::kTagEffectPos)) {
        CloseSlider();
        return;
    }
    openSlider = true;
    // Scaling by the frame time keeps the fill speed independent of the frame rate. While false
    // comes back the slider stays open; after true it is closed without emptying the tile.
    if (!match.fillGearTile(*this, kGearFillRate * engine::Time::deltaTime())) return;
    openSlider = false;
}

void Body::CloseSlider() {
    // Without this test every frame on ordinary ground would empty the tile; it goes out once for
    // each fill this body began.
    if (!openSlider) return;
    matchLinks.stage().emptyGearTile();
    openSlider = false;
}

// ---------------------------------------------------------------------------------------------
// Spawn, knock-back, stand-up

void Body::SpawnAt(const engine::Object& spawnPoint, const Vector3& offset) {
    SpawnAt(spawnPoint.transform().position() + offset);
}

void Body::SpawnAtCurrPos(const Vector3& pos, const Vector3& /*pos1*/) { SpawnAtCurrPos(pos); }

void Body::OnInvincible() {
    isInvincible = true;
    // The flag drops 8 s later, unless InvincibleDisable clears it sooner.
    StartCoroutine(DelayDo::DelayToInvokeDo(8.0f, [this] { isInvincible = false; }));
}

void Body::InvincibleDisable() { isInvincible = false; }

void Body::OnStoodUp() {
    if (!GameData::IsNewPlayerHelp)
        matchLinks.screen().towerArrow(TowerArrowSignal::Resume);
}

// ---------------------------------------------------------------------------------------------
// Balls, throw and aim

void Body::MakeAimMarker() {
    engine::Object* marker = PrefabTemplates::BodyQuard.Instantiate();
    // With no marker made, Quad stays empty and a later Initialize tries again.
    if (!marker) return;
    if (PrefabTemplates::BlueAlign)
        for (auto* r : marker->GetComponentsInChildren<engine::MeshRenderer>(true)) r->SetSharedMaterial(PrefabTemplates::BlueAlign);
    marker->SetActive(false);
    Quad = marker;
}

// The fallback is 0, which CatchFirePos recognises as a level without a row.
float Body::GetGameModelScale(int v) const { return LoadStageAndBallXML::ModeScale(v, 0.0f); }

// The fallback here is 1, since the result is a factor of the marker's scale and must leave it
// unchanged.
float Body::GetMainPlayerMaxScale() const { return LoadStageAndBallXML::ModeScale(setup().cannonLevel, 1.0f); }

// Falls back to the NoMatch setup, so callers can read its levels and counts without testing for
// null.
const MatchSetup& Body::setup() const { return matchSetup ? *matchSetup : MatchSetup::NoMatch(); }

void Body::PlaceHeldBall() {
    engine::Object* ball = canCatch.Get();
    if (!ball) return;
    // Stays 0 for a ball without a mesh, whose centre then sits right at the held height.
    float width = 0.0f;
    if (const auto* filter = ball->GetComponent<engine::MeshFilter>(); filter && filter->sharedMesh)
        width = filter->sharedMesh->bounds.size().x;
    const Vector3 up = Math3::Up();
    // Half the scaled width is added so that the ball's underside, not its centre, rests at the
    // held height: a mesh 1 m wide at scale 0.5 has its centre at 1.45 + 0.25 = 1.70 m.
    ball->transform().SetPosition(transform().position() + up * (width * ball->transform().localScale().x * 0.5f) +
                                  up * kHeldBallHeight);
}

engine::Object* Body::RoleObject() const {
    if (const Role* role = player.Get()) return &role->object();
    return IBody::RoleObject();
}

engine::Object* Body::MakeHeldBall(int itemId) { return MakeSizedBall(itemId, true); }

// Makes a ball and sizes it by the controller's factors. spendBigger tells a newly held ball,
// which uses up one of the bigger-ball buff, from a replacement, which must not cost a second use.
engine::Object* Body::MakeSizedBall(int itemId, bool spendBigger) {
    engine::Object* ball = matchLinks.balls().createThrowBall(*this, itemId);
    if (!ball) return nullptr;
    // Must come before the factors are read: the use sets platformBulletScale, and the use after
    // the last ends the buff, so this ball is sized normally.
    if (spendBigger) TryConsumeBuff(kBuffPlatformBulletBigger, false);
    // The factors multiply: a throw scale of 1.5 and a platform scale of 2 make the ball three
    // times its size.
    if (const BodyController* c = controls.Get())
        ball->transform().SetLocalScale(ball->transform().localScale() * c->buffThrowScale * c->platformBulletScale);
    return ball;
}

// Brings hands and held ball in line with the ball count: none left lowers the hands, otherwise
// they go up and a ball is made if none is held.
void Body::CheckLift() {
    if (bulletCount() <= 0) {
        setIsLift(false);
        return;
    }
    setIsLift(true);
    if (canCatch) return;
    // Only a debug match with a filled bag names the item, taking the front one; otherwise -1 is
    // passed.
    const int itemId = (matchLinks.round().ballDebug() && !bulletBag.empty()) ? bulletBag.front() : -1;
    engine::Object* ball = MakeHeldBall(itemId);
    if (!ball) return;
    // The held ball takes over the id of the box it came from, in taking order; a ball taken
    // without an id keeps the one the factory gave it.
    int id = -1;
    if (liftIndex >= 0 && liftIndex < static_cast<int>(CatchMap.size())) id = CatchMap[static_cast<size_t>(liftIndex)];
    // Moves on only after a ball was really made, so a failed creation does not skip an id in
    // CatchMap.
    liftIndex += 1;
    canCatch = ball;
    // The id is settled and marked before AddCanCatchToPlayer hands the ball on.
    matchLinks.balls().markHeldBall(*ball, id, RoleObject());
    ball->SetActive(false);
    AddCanCatchToPlayer();
}

void Body::CatchFirePos() {
    // Raised hands without a ball have nothing to aim, so endPos keeps its last value.
    if (isLift() && !canCatch) return;
    // A size scale of 1.5 moves the aim 2 * 0.5 = 1 m beyond throwLength, while a scale of 1 adds
    // nothing.
    const float s = GetGameModelScale(setup().sizeLevel);
    // A size level without a row aims as the default size does.
    const float offset = s == 0.0f ? 0.0f : 2.0f * (s - 1.0f);
    endPos = transform().position() + Math3::Normalized(targetDirection) * (throwLength + offset);
    ShowAim(kMarkerScale * GetMainPlayerMaxScale());
}

void Body::ThrowCatch() {
    // When no ball was thrown, the hands and the shown counts stay as they are.
    if (!ThrowHeldBall()) return;
    InitBulletMaxCount();
    matchLinks.screen().bulletCountShown(bulletCount());
    setIsLift(false);
}

// A body without a buff holder answers false, the same as a buff that was not used.
bool Body::TryConsumeBuff(int type, bool isContinued) { return buffs && buffs->TryConsume(type, isContinued); }

bool Body::CheckCanConceal(int type, bool isContinued) { return buffs && buffs->CheckCanConceal(type, isContinued); }

// Each spent extra ball is another use of the count buff, which lets it redraw its number and
// notice when the last one has gone.
void Body::OnBuffBallSpent() { TryConsumeBuff(kBuffBulletCount, false); }

void Body::OnBulletCountChanged() {
    matchLinks.screen().bulletCountShown(bulletCount());
}

bool Body::IsBallDebug() const { return matchLinks.round().ballDebug(); }

// The match's next object id comes first; the base class numbers the ball only when the match has
// none to give.
int Body::NextCatchId() {
    if (const std::optional<int> next = matchLinks.balls().nextObjectId()) return *next;
    return IBody::NextCatchId();
}

void Body::PutDownHands() {
    if (Role* role = player.Get()) role->putDownHands();
}

bool Body::IsModelCopy() const {
    const Role* role = player.Get();
    return role && role->isModel;
}

void Body::LayDownHands() {
    setIsLift(false);
    if (Role* role = player.Get()) role->putDownHands();
}

void Body::LiftHands() {
    setIsLift(true);
    if (Role* role = player.Get()) role->stretchHands();
}

void Body::InitBulletMaxCount() {
    // At least one ball can be carried, even when the setup gives 0 or less.
    maxBulletCount = std::max(1, setup().ballCount);
    matchLinks.screen().bulletMaxChanged(*this);
}

// Uses the buffs that wait for the start signal. They come before the two Init calls, so any extra
// balls are already on the body when the carry limit and the count are set up.
void Body::TryBuffWhenStartGame() {
    TryConsumeBuff(kBuffBulletCount, false);
    TryConsumeBuff(kBuffInvincible, true);
    TryConsumeBuff(kBuffChangeSpeed, true);
    InitBulletMaxCount();
    InitBulletCount();
}

// Counts the balls that came close but never hit: with 4, 7 and 9 passed and 7 among the hits, the
// result is 2. Each call adds the whole count to the statistic again.
int Body::CheckPassCount() {
    int count = 0;
    for (int32_t id : passBalls)
        if (std::find(colliderBalls.begin(), colliderBalls.end(), id) == colliderBalls.end()) ++count;
    AddStatistic("brushpasscount", count);
    return count;
}

void Body::CheckBallPass() {
    std::vector<BallInFlight> balls;
    matchLinks.balls().ballsInFlight(balls);
    const Vector3 here = transform().position();
    const engine::Object* own = RoleObject();
    for (const BallInFlight& b : balls) {
        if (Math3::Distance(b.position, here) >= kPassDistance) continue;
        // A ball stays near for several frames, so its id is looked up first and it counts once.
        if (std::find(passBalls.begin(), passBalls.end(), b.id) != passBalls.end()) continue;
        // The player's own throws are no dodge; a ball without an owner still counts.
        if (b.owner && b.owner == own) continue;
        passBalls.push_back(b.id);
    }
}

void Body::DrawLineToTower() {
    // The tower may have no position yet, and the line object may be missing; either way nothing
    // is drawn.
    const std::optional<Vector3> tower = matchLinks.stage().towerRootPosition();
    engine::Object* lineObject = LineRender.Get();
    if (!tower || !lineObject) return;
    // Undoes the hiding that Update does while the body is on the tower.
    lineObject->SetActive(true);
    const Vector3 from = transform().position();
    const float dx = tower->x - from.x, dz = tower->z - from.z;
    const float d = std::sqrt(dx * dx + dz * dz);
    // The texture repeats once per 10 m, so the dashes keep their length as the distance changes:
    // 20 m gives 2 repeats.
    if (auto* renderer = lineObject->GetComponent<engine::LineRenderer>())
        if (auto material = renderer->material()) material->SetTextureScale("_MainTex", engine::Vector2(d / 10.0f, 0.0f));
    // About one point every 2 m: 9 m gives 4 points, the last one at the tower. Below 2 m there
    // are none, and the loop never divides by the zero n.
    const int n = static_cast<int>(std::floor(d * 0.5f));
    linePoints.clear();
    for (int i = 1; i <= n; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(n);
        // The height is fixed at 2, so the line stays level whatever the heights of body and
        // tower.
        linePoints.emplace_back(from.x + dx * f, 2.0f, from.z + dz * f);
    }
    if (auto* line = lineObject->GetComponent<LineRenderController>()) line->SetPoints(linePoints);
}

// ---------------------------------------------------------------------------------------------
// What the hit rules do to the body

void Body::AddColliderBall(int ballId) {
    // A ball that hit the body was no dodge.
    std::erase(passBalls, ballId);
    // The id is kept because a ball that has hit may still be near and enter passBalls again on a
    // later frame; CheckPassCount leaves out the ids found here.
    if (std::find(colliderBalls.begin(), colliderBalls.end(), ballId) == colliderBalls.end())
        colliderBalls.push_back(ballId);
}

// Sized like a held ball but without spending the bigger-ball buff, which the ball it replaces has
// already used.
engine::Object* Body::MakeReplacementBall(int itemId) { return MakeSizedBall(itemId, false); }

AbstractBodyController* Body::Controller() const { return controls.Get(); }

// A null pick-up ends the effect: item is emptied and the addition goes to 0, whatever speed is
// passed.
void Body::setSpeedAddition(engine::Component* pickUp, float changeSpeed) {
    item = pickUp;
    if (AbstractBodyController* c = Controller()) c->speedAddition = pickUp ? changeSpeed : 0.0f;
}

// Sets the speed alone and leaves item as it was, for a change that comes from no pick-up.
void Body::setSpeedAddition(float speed) {
    if (AbstractBodyController* c = Controller()) c->speedAddition = speed;
}

void Body::AddCoin(int num) {
    // Coins are kept by the Role; a body without one drops them.
    if (Role* role = player.Get()) role->AddCoin(num);
}

}  // namespace tumble
