/*
 * Runs the body of a bot: it picks the bot's level and ball, holds, aims and throws that ball,
 * settles falls, and works the tower pad and gear tile underfoot. TakeBallRows sets the ball's id,
 * model and scale, which MakeHeldBall and the aim read later, so it belongs before the first
 * CheckLift. BeforeStep moves the held ball and the aim point, and LateUpdate looks at the ground
 * below. A fall ends in FallOff, which either has the roster put the bot back or takes it out of
 * the match's player lists. While GameData::IsNewPlayerHelp is set, the level and ball draws, the
 * aim and the ground checks are skipped.
 */
#include "ai/AIBody.h"

#include <algorithm>

#include "ai/AIBodyController.h"
#include "ai/AILogic.h"
#include "ai/AIRole.h"
#include "ai/BotRows.h"
#include "ai/NPCLevelMadelLoader.h"
#include "arena/GearPositionController.h"
#include "arena/GroundGearController.h"
#include "arena/MyFootCollision.h"
#include "arena/TowerGearController.h"
#include "characters/BodyMotion.h"
#include "characters/ColliderController.h"
#include "characters/LineController.h"
#include "characters/PlayerInfo.h"
#include "characters/Ragdoll.h"
#include "core/ClassStatics.h"
#include "core/GameData.h"
#include "core/LanguageAutoSet.h"
#include "core/Names.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Slider.h"
#include "records/BallCatalogue.h"
#include "records/ShopXMLloadManager.h"
#include "match/BallInfo.h"
#include "match/CubeCollider.h"
#include "match/GameController.h"
#include "match/GearTileFill.h"
#include "match/PlayerScore.h"
#include "match/StartGame.h"
#include "match/ThrowBallFactory.h"
#include "match/UIController.h"

namespace tumble {

// `all` holds the enabled bodies, `instance` the one enabled last. Both outlive any single match,
// hence the registered reset.
std::vector<engine::Handle<AIBody>> AIBody::all;
engine::Handle<AIBody> AIBody::instance;
static const ClassStatics::Registrar kStaticsAIBody{"AIBody", &AIBody::ResetStatics};

using engine::Vector3;
namespace Math3 = engine::Math3;

namespace {

constexpr const char* kTag = "AIBody";
constexpr float kPadRayLength = 1.0f;  ///< m below the body: the tower pad or gear tile it stands on
constexpr int kGearOpenedText = 10004;

// Also false while there is no StartGame, which keeps the pad and the gear tile idle until the
// round is released.
bool RoundStarted() {
    const StartGame* start = StartGame::instance.Get();
    return start && start->readyGamesIsGO;
}

// Null is accepted because Start leaves `slider` empty when the canvas, the panel or its child is
// not found.
void SetSliderValue(engine::Object* slider, float value) {
    if (!slider) return;
    if (auto* bar = slider->GetComponent<engine::ui::Slider>()) bar->SetValue(value);
}

}  // namespace

void AIBody::ResetStatics() {
    all.clear();
    instance.Reset();
}

AbstractBodyController* AIBody::Controller() const { return controls.Get(); }

bool AIBody::IsModelCopy() const {
    const AIRole* role = player.Get();
    return role && role->isModel;
}

// This root goes into a ball's belongTo and is compared with the entries of the match's player
// lists, so it has to be the very object those lists hold.
engine::Object* AIBody::RoleObject() const {
    if (const AIRole* role = player.Get()) return &role->object();
    return IBody::RoleObject();
}

// ---------------------------------------------------------------------------------------------
// Life cycle

void AIBody::Awake() { RagdollBody::Awake(); }

void AIBody::OnEnable() {
    all.emplace_back(this);
    instance = this;
    RagdollBody::OnEnable();
    // Looked up before adding, so a body that is disabled and enabled again does not collect a
    // second component.
    if (!GetComponent<CubeCollider>()) object().AddComponent<CubeCollider>();
    if (!GameData::IsNewPlayerHelp) {
        MyFootCollision* foot = GetComponent<MyFootCollision>();
        if (!foot) foot = object().AddComponent<MyFootCollision>();
        myFootCollision = foot;
    }
}

void AIBody::OnDisable() {
    // Entries whose body is already gone are swept out as well. `instance` is left as it is.
    std::erase_if(all, [this](const engine::Handle<AIBody>& h) { return !h || h.Get() == this; });
}

void AIBody::Start() {
    if (GameData::IsNewPlayerHelp) return;
    const GameController* game = match.game.Get();
    if (!game) return;
    if (engine::Object* canvas = game->canvas.Get()) uiController = canvas->GetComponent<UIController>();
    if (UIController* hud = uiController.Get())
        if (engine::Object* panel = hud->gamePanel.Get())
            if (engine::Transform* s = panel->transform().Find("Slider")) slider = &s->object();
    // Only stages 1 to 3 are looked up by name, the map prefix followed by the number. For other
    // values m_stage stays empty and CheckMapGear returns at once.
    if (game->rad >= 1 && game->rad <= 3)
        m_stage = engine::Object::Find(std::string(names::kMapRootPrefix) + std::to_string(game->rad));
}

// Has to run before the first landing, which turns the body to the face drawn here. Running it
// again draws a new face but keeps the motion control and the marker already held.
void AIBody::Initialize() {
    ragdoll = GetComponentInChildren<Ragdoll>();
    if (!motionControl) motionControl = GetComponent<BodyMotion>();
    if (BodyMotion* m = motionControl.Get()) m->Initialize();
    InitializeBodies();
    // The upper end is excluded, so the face is a whole degree from 0 to 359. A model copy draws
    // too, because the test for it comes afterwards.
    initRandomFace = GameData::IsNewPlayerHelp ? 270.0f : static_cast<float>(botDraws.Draws().Range(0, 360));
    const AIRole* role = player.Get();
    if (role && role->isModel) return;
    if (!Quad) MakeAimMarker();
}

// The marker starts inactive; CatchFirePos shows it through ShowAim. If the template yields
// nothing, Quad stays empty and a later Initialize tries again.
void AIBody::MakeAimMarker() {
    engine::Object* marker = PrefabTemplates::BodyQuard.Instantiate();
    if (!marker) return;
    if (PrefabTemplates::RedAlign)
        for (auto* r : marker->GetComponentsInChildren<engine::MeshRenderer>(true)) r->SetSharedMaterial(PrefabTemplates::RedAlign);
    marker->SetActive(false);
    Quad = marker;
}

void AIBody::recordMass() {
    masses.clear();
    // Masses are keyed by object name, so the parts of one body need distinct names: with two
    // alike, the later one would overwrite the earlier.
    for (const auto& h : rigidbodies)
        if (const engine::Rigidbody* rb = h.Get()) masses[rb->object().name()] = rb->mass();
}

// Must come before InitBullets, which looks up its row by the level chosen here.
void AIBody::InitNpcLevelMadel() {
    if (GameData::IsNewPlayerHelp) return;
    const int medal = engine::Preferences::GetInt("MadelLevelId");
    const std::optional<NPCLevelMadel> row = NPCLevelMadelLoader::GetNPCLevelMadelDataInfo(medal);
    if (!row) {
        // A new player (medal level 0) has no range yet: bots start at the first level.
        engine::Log::Info(kTag, "no bot level range for medal level " + std::to_string(medal) + ", level 1");
        levelMadel = 1;
        return;
    }
    // Both ends included; a row whose ends are swapped still draws inside them.
    const int lo = std::min(row->minlevel, row->maxlevel);
    const int hi = std::max(row->minlevel, row->maxlevel);
    // Range leaves out its upper end, hence the + 1. A row with minlevel 5 and maxlevel 3 becomes
    // lo 3 and hi 5, and Range(3, 6) gives 3, 4 or 5.
    levelMadel = botDraws.Draws().Range(lo, hi + 1);
}

void AIBody::InitBullets() {
    if (GameData::IsNewPlayerHelp) return;
    bulletInfo = NPCBulletLoader::GetNPCBulletDataInfo(levelMadel);
    // Without a row the ball id and model keep the values they had, and PlatformMaxScale answers
    // 1.
    if (!bulletInfo) {
        engine::Log::Warn(kTag, "no bot ball row for level " + std::to_string(levelMadel) + ", plain balls and speed");
        return;
    }
    const std::vector<int>& looks = bulletInfo->platformBullet;
    // bulletInfo stays set on this path, so the row's scale still applies although no ball was
    // picked from it.
    if (looks.empty()) {
        engine::Log::Warn(kTag, "the bot ball row of level " + std::to_string(levelMadel) + " lists no ball");
        return;
    }
    // One entry is picked by index, so a ball listed twice comes up twice as often.
    platformBulletId = looks[static_cast<size_t>(botDraws.Draws().Range(0, static_cast<int>(looks.size())))];
    const std::shared_ptr<ShopItem> item = ShopXMLloadManager::GetShopItemByItemId(platformBulletId);
    if (!item) engine::Log::Warn(kTag, "ball item " + std::to_string(platformBulletId) + " is not in the catalogue");
    platformBulletModel = BallCatalogue::GetBallPrefab(item.get());
}

// The first body given these rows draws and stores the result; a later one copies it and draws
// nothing. A bot whose body is made anew thus keeps its level and ball, and the random stream does
// not move on. ballsRead is set even when no row was found, so a failed lookup is not repeated.
void AIBody::TakeBallRows(BotRows& handed) {
    if (!handed.ballsRead) {
        InitNpcLevelMadel();
        InitBullets();
        handed.levelMadel = levelMadel;
        handed.bulletInfo = bulletInfo;
        handed.platformBulletId = platformBulletId;
        handed.platformBulletModel = platformBulletModel;
        handed.ballsRead = true;
        return;
    }
    levelMadel = handed.levelMadel;
    bulletInfo = handed.bulletInfo;
    platformBulletId = handed.platformBulletId;
    platformBulletModel = handed.platformBulletModel;
}

// 1 is neutral: it leaves the ball's size alone and adds nothing to the throw length.
float AIBody::PlatformMaxScale() const { return bulletInfo ? bulletInfo->platformMaxScale : 1.0f; }

// ---------------------------------------------------------------------------------------------
// The physics step

void AIBody::FixedUpdate() {
    if (const AIRole* role = player.Get(); role && role->isModel) return;
    PhysicsStep();
}

// The ball is placed before the aim is worked out, and the floor check comes last.
void AIBody::BeforeStep() {
    PlaceHeldBall();
    CatchFirePos();
    if (!isFirstStand)
        if (AIRole* role = player.Get()) {
            // Nothing below within 20 m: the bot has walked off the stage's edge; it heads back to
            // the centre before its plan goes on.
            const int towerBase = 1 << names::kLayerTowerBase;
            // Only the tower base layer counts as floor, so a body or ball underneath does not
            // hide the edge. The write repeats on every such step, overriding whatever the brain
            // has put in moveState meanwhile.
            if (!engine::Physics::Raycast(transform().position(), -Math3::Up(), kFloorRayLength, towerBase))
                role->moveState = 4;
        }
}

// The position is set outright on each call, so the ball follows the body instead of being carried
// by physics.
void AIBody::PlaceHeldBall() {
    if (engine::Object* ball = canCatch.Get())
        ball->transform().SetPosition(transform().position() + Math3::Up() * headUpLength);
}

void AIBody::CatchFirePos() {
    if (GameData::IsNewPlayerHelp) return;
    // Lift is on but no ball could be made yet: endPos and the marker keep their last state.
    if (isLift() && !canCatch) return;
    const float scale = PlatformMaxScale();
    // A scale of 1 throws exactly throwLength far; a scale of 1.5 adds half of
    // kThrowLengthPerScale. With a zero targetDirection the end point is the body's own position.
    endPos = transform().position() + Math3::Normalized(targetDirection) * ((scale - 1.0f) * kThrowLengthPerScale + throwLength);
    ShowAim(kMarkerScale * scale);
}

void AIBody::FaceFirstLanding(bool /*standing*/) {
    if (AIBodyController* c = controls.Get()) c->BodyLookRotation(initRandomFace, 0.0f);
}

void AIBody::OnStoodUp() {
    // A bot's input comes back with the stand-up itself; the idle restore covers a stand-up
    // missed in the air.
    disableInput = false;
}

// Returns true when the bot is out and false when it goes on, in which case the roster, if there
// is one, has been asked to put it back.
bool AIBody::FallOff() {
    // Once the match is over its results stand: a bot that falls (the end brings every bot back
    // onto its feet, the ones already out included) loses nothing and is put back on the stage.
    if (!matchLinks.round().matchOver()) {
        AIRole* role = player.Get();
        PlayerScore* score = role ? role->playerScore.Get() : nullptr;
        // A bot already out (the rule that took its last life counted it out and removes it
        // shortly) pays nothing more and is not removed a second time. Any other bot below the
        // stage is handled here whatever its state: one a sticky ball holds is Dead too, yet
        // still in the match.
        if (score && !score->isAlive) return true;
        PlayerInfo* info = role ? role->playerInfo.Get() : nullptr;
        if (!info) info = GetComponentInParent<PlayerInfo>();
        // A fall after a hit costs nothing: the hit took the life already.
        if (!isHitDown) isFallDown = true;
        // After a hit the remaining lives are only read; a plain fall goes through deadLife(). A
        // body without PlayerInfo counts as having 1, so it is put back each time.
        const int life = !info ? 1 : isHitDown ? info->Life() : info->deadLife();
        // No life left, whatever took it: the bot is out, never put back with none.
        if (life < 1 && !GameData::IsNewPlayerHelp) {
            state = RoleState::Dead;
            // Cleared before the removal, so a further call for this bot stops at the isAlive test
            // above.
            if (score) score->isAlive = false;
            deadPlayer();
            return true;
        }
    }
    if (AILogic* roster = match.roster.Get()) roster->resetPlayer(*this);
    return false;
}

// The root leaves the lists before it is switched off. AI::CheckPlayers walks allPlayerList and
// lets the farthest entry decide, so a fallen bot left in it could keep the others from noticing
// anybody. The object is deactivated, not destroyed, so handles to it still resolve.
void AIBody::deadPlayer() {
    engine::Object* root = RoleObject();
    if (!root) return;
    if (GameController* game = match.game.Get()) {
        const auto drop = [root](std::vector<engine::Handle<engine::Object>>& list) {
            std::erase_if(list, [root](const engine::Handle<engine::Object>& h) { return !h || h.Get() == root; });
        };
        drop(game->AIPlayerList);
        drop(game->allPlayerList);
    }
    root->SetActive(false);
}

// ---------------------------------------------------------------------------------------------
// Balls and the throw

engine::Object* AIBody::MakeHeldBall(int itemId) {
    ThrowBallFactory* factory = ThrowBallFactory::instance.Get();
    if (!factory) return nullptr;
    // Bundles what TakeBallRows settled, so the factory needs no lookup of its own for the bot's
    // ball.
    const ThrowBallFactory::BotBall kind{platformBulletId, platformBulletModel, PlatformMaxScale()};
    engine::Object* ball = factory->CreateAIThrowBall(*this, itemId, kind);
    if (!ball) return nullptr;
    // Multiplies the scale the factory gave: a buff of 1.2 and a bullet scale of 1.5 make the ball
    // 1.8 times as large.
    if (const AIBodyController* c = controls.Get())
        ball->transform().SetLocalScale(ball->transform().localScale() * c->buffThrowScale * c->platformBulletScale);
    // The thrower's mark lets AI::IsInResponseForBall leave out the bot's own ball.
    if (BallInfo* info = ball->GetComponent<BallInfo>()) info->belongTo = RoleObject();
    return ball;
}

// Lift follows the ball count, and at most one ball is held: with canCatch set nothing more is
// made. If making one fails, lift stays on and the next call tries again.
void AIBody::CheckLift() {
    setIsLift(bulletCount() > 0);
    if (!isLift() || canCatch) return;
    const GameController* game = match.game.Get();
    // The front item of the bag is asked for only in ball debug mode; otherwise -1 goes to the
    // factory along with the bot's own kind.
    const int itemId = (game && game->isBallDebug && !bulletBag.empty()) ? bulletBag.front() : -1;
    engine::Object* ball = MakeHeldBall(itemId);
    if (!ball) return;
    canCatch = ball;
    AddCanCatchToPlayer();
}

void AIBody::ThrowCatch() {
    // The flight starts as the player's does; a bot's throw makes no sound and counts nothing.
    if (!ThrowHeldBall()) return;
    // Reached only after a successful throw. The next CheckLift raises lift again if balls are
    // left.
    setIsLift(false);
}

void AIBody::PutDownHands() {
    if (AIRole* role = player.Get()) role->putDownHands();
}

// ---------------------------------------------------------------------------------------------
// Pick-ups

void AIBody::setSpeedAddition(engine::Component* pickUp, float changeSpeed) {
    item = pickUp;
    // The value replaces the old addition instead of adding to it, so pick-ups do not stack. A
    // null pickUp ends the effect whatever changeSpeed says.
    if (AIBodyController* c = controls.Get()) c->speedAddition = pickUp ? changeSpeed : 0.0f;
}

void AIBody::AddCoin(int num) {
    if (AIRole* role = player.Get()) role->AddCoin(num);
}

// ---------------------------------------------------------------------------------------------
// Frame work: the tower pad and the gear tile

void AIBody::LateUpdate() {
    if (GameData::IsNewPlayerHelp) return;
    CheckTowerGear();
    CheckMapGear();
}

void AIBody::CheckTowerGear() {
    const GameController* game = match.game.Get();
    const TowerGearController* pads = TowerGearController::instance.Get();
    if (!game || !game->isHasTower || !pads || !pads->GetOpenTowerGear() || !RoundStarted()) return;
    TowerGear* pad = pads->GetOpenTowerGearScript();
    engine::RaycastHit hit;
    // The pad and the gear tile share one layer, so the ray alone cannot tell them apart; the tag
    // decides.
    const bool onPad = engine::Physics::Raycast(transform().position(), -Math3::Up(), hit, kPadRayLength,
                                                1 << names::kLayerIgnoreLadder) &&
                       hit.collider && hit.collider->object().CompareTag(names::kTagTowerGear);
    MyFootCollision* foot = dynamic_cast<MyFootCollision*>(myFootCollision.Get());
    if (onPad) {
        if (!pad) return;
        const engine::Object* holder = pad->GetBody();
        // The first body on the pad keeps it. Others standing there change nothing until the
        // holder is cleared.
        if (holder && holder != &object()) return;
        pad->SetBody(&object());
        if (foot) foot->CheckRayStay();
        return;
    }
    // ClearBody stands before `foot` in the chain, so the pad is released even for a body without
    // foot collision.
    if (pad && pad->ClearBody(&object()) && foot) foot->CheckRayExit();
}

// The flag limits this to a bot that was itself filling the tile; one that merely walks elsewhere
// must not empty the shared gauge.
void AIBody::CloseSlider() {
    if (!openSliderAi) return;
    SetSliderValue(slider.Get(), 0.0f);
    if (engine::Object* fill = GearPositionController::GroundGearSlider.Get())
        if (auto* gauge = fill->GetComponent<GroundGearController>()) gauge->SetPercent(0.0f);
    openSliderAi = false;
}

// Fills the shared gauge while the bot stands on the gear tile and opens the gear once it is full.
// isOpenSlider on the stage ends the check for every bot.
void AIBody::CheckMapGear() {
    engine::Object* stage = m_stage.Get();
    GearPositionController* gear = stage ? stage->GetComponent<GearPositionController>() : nullptr;
    if (!gear || gear->isOpenSlider || !RoundStarted()) return;
    // No tile shown: nothing below can be one, and an empty fill has nothing to close.
    if (!GearPositionController::GearStageModel && !openSliderAi) return;
    engine::RaycastHit hit;
    // With nothing within reach below, as in a jump, the fill is kept; only standing on some other
    // ground closes it.
    if (!engine::Physics::Raycast(transform().position(), -Math3::Up(), hit, kPadRayLength,
                                  1 << names::kLayerIgnoreLadder) ||
        !hit.collider)
        return;
    if (!hit.collider->object().CompareTag(names::kTagEffectPos)) {
        CloseSlider();
        return;
    }
    openSliderAi = true;
    engine::Object* fill = GearPositionController::GroundGearSlider.Get();
    GroundGearController* gauge = fill ? fill->GetComponent<GroundGearController>() : nullptr;
    if (!gauge) return;
    // The step is scaled by frame time, so filling does not depend on the frame rate: a rate of
    // 0.5 would need 2 s. Each bot on the tile adds its own share.
    if (gauge->GetPercent() < 1.0f) {
        fill->SetActive(true);
        gauge->AddPercent(kGearFillRate * engine::Time::deltaTime());
    }
    // Read again after the addition, so the gear opens in the same frame that fills the gauge.
    if (gauge->GetPercent() < 1.0f) return;

    if (UIController* hud = uiController.Get())
        hud->ShowTipTextDelay(LanguageAutoSet::GetLang(kGearOpenedText, "机关已启动"), 2.0f);
    // Set before the rest of the opening, so another bot on the tile, checked later in the frame,
    // returns early and the opening is credited once.
    gear->isOpenSlider = true;
    SetSliderValue(slider.Get(), 0.0f);
    // Emptied by hand because CloseSlider is not reached on this path; otherwise the next fill
    // would start full.
    gauge->SetPercent(0.0f);
    fill->SetActive(false);
    openSliderAi = false;
    gear->beginCenterDown();
    GearTileFill::CreditOpening(*this, match.game.Get());
}

}  // namespace tumble
