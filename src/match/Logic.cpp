#include "match/Logic.h"
#include "core/GetOrAdd.h"
#include "match/MatchContext.h"

#include "arena/BodyBuffList.h"
#include "arena/BoomScripts.h"
#include "arena/GuardController.h"
#include "arena/StagePropController.h"

#include <string>

#include "arena/ArrowManager.h"
#include "arena/TowerController.h"
#include "characters/PlayerInfo.h"
#include "characters/Body.h"
#include "characters/BodyCollider.h"
#include "characters/BodyController.h"
#include "characters/BodyMotion.h"
#include "characters/ColliderController.h"
#include "characters/CollisionProbe.h"
#include "characters/FingerTouch.h"
#include "characters/Main.h"
#include "match/MatchSide.h"
#include "characters/Ragdoll.h"
#include "characters/Role.h"
#include "characters/RoleCameraController.h"
#include "core/AudioController.h"
#include "core/ClassStatics.h"
#include "core/DefaultPlayerName.h"
#include "core/GameData.h"
#include "core/MatchCamera.h"
#include "core/MyReplayRecorder.h"
#include "core/Names.h"
#include "core/PrefabTemplates.h"
#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "records/BagXMLloadManager.h"
#include "records/ShopXMLloadManager.h"
#include "match/GameController.h"
#include "match/NewPlayerHelpController.h"
#include "match/PlayerBornPositionController.h"
#include "match/PlayerScore.h"
#include "match/PlayerScoreController.h"
#include "match/ReadyGameController.h"
#include "match/StartGame.h"
#include "records/BuffType.h"

namespace tumble {

engine::Handle<Logic> Logic::instance;
GameConstants::GameState Logic::gameState = GameConstants::GameState::Startup;
engine::Vector3 Logic::birthPoint{0.0f};
static const ClassStatics::Registrar kStaticsLogic{"Logic", &Logic::ResetStatics};
bool MatchSide::playing() const { return Logic::gameState == GameConstants::GameState::Playing; }
namespace {
Logic* SpawnerOf(const MatchParts& parts) {
    const StartGame* start = parts.start.Get();
    return start ? start->spawner.Get() : nullptr;
}
}  // namespace

void MatchSide::resetPlayer() { Logic::resetPlayer(SpawnerOf(parts)); }
void MatchSide::handsExtend() { Logic::HandsExtend(SpawnerOf(parts)); }

namespace {

using engine::Object;
using engine::Vector3;
using GameState = GameConstants::GameState;
constexpr const char* kTag = "Logic";
// The bomb's side on the player's body is told from the bots' (0 to 3) by this index.
constexpr int kPlayerBoomIndex = 4;

// The ball root's sensor and collider as the spawner wants them on every player-kind body.
void DressBall(Object& ball, int collisionLayers) {
    ball.transform().SetRotation(engine::Math3::Euler(0.0f, -90.0f, 0.0f));
    auto* probe = GetOrAdd<CollisionProbe>(ball);
    probe->groundCheck = true;
    probe->forwardCollisionAudio = false;
    GetOrAdd<BodyCollider>(ball)->collisionLayers = collisionLayers;
    // The hands' target search looks at the same walkable and climbable scenery.
    if (auto* motion = ball.GetComponent<BodyMotion>()) motion->grabLayers = names::kGrabLayers;
}

Object* FindBall(Object& root) {
    engine::Transform* t = root.transform().Find(names::kBallObject);
    return t ? &t->object() : nullptr;
}

// The skin the player wears: the equipped item, the second owned item when none is equipped,
// and a skin buff over both.
int PlayerSkinItem(const Body& body) {
    int id = engine::Preferences::GetInt("MyPlayerMode", 0);
    if (id == 0 && BagXMLloadManager::BagItemList.size() > 1 && BagXMLloadManager::BagItemList[1])
        id = BagXMLloadManager::BagItemList[1]->ItemId;
    if (body.buffSkinItemId > 0) id = body.buffSkinItemId;
    return id;
}

// The bought buffs come alive with the body, the capsule station's first, then the slot
// machine's; the ones that act once at spawn are used right away, in this order. Their
// controllers have not started yet, so the counted kind finds them whatever their time.
void ApplySpawnBuffs(Body& body) {
    BodyBuffList::CheckCapsuleStationBuff(body);
    BodyBuffList::CheckBuffs(body);
    static constexpr BuffType kAtSpawn[] = {BuffType::CHANGE_LIFE, BuffType::BUFF_LUCKY,
                                            BuffType::PLATFORM_BULLET_SCALE, BuffType::TOWER_BULLET_SCALE,
                                            BuffType::CHANGE_BEAUTIFUL_SKIN, BuffType::TOWER_GEAR_TIME};
    for (BuffType type : kAtSpawn) body.TryConsumeBuff(ToInt(type), false);
}

// Points the default body template at the skin's texture and head look; the role's dressing
// then copies them.
void DressSkin(int itemId) {
    if (itemId < 1) return;
    Main::BodyTemplateDressing& looks = Main::bodyDressing();
    for (const auto& item : ShopXMLloadManager::shopitemlist) {
        if (!item) continue;
        // Every skin's head look but the worn one's is hidden.
        if (item->modeHead == 1 && item->ItemId != itemId && looks.shownHead == item->headpath) looks.shownHead.clear();
        if (item->ItemId != itemId) continue;
        if (item->modeHead == 1) looks.shownHead = item->headpath;
        const std::string path = std::string(names::kSkinTexturePrefix) + item->iconPath;
        std::shared_ptr<engine::Image> texture = engine::Assets::Load<engine::Image>(path);
        if (!texture) {
            // Bad data: the body keeps the look it has rather than going plain white.
            engine::Log::Warn(kTag, "skin item " + std::to_string(itemId) + " has no texture at \"" + path + "\"");
            continue;
        }
        Main::BodyTemplateDressing& dressing = Main::bodyDressing();
        if (dressing.skinTexture != texture) {
            dressing.skinTexture = std::move(texture);
            dressing.skinMaterial.reset();
        }
    }
}

}  // namespace

void Logic::Awake() {
    RegisterInvokable("beginGame", [this] { beginGame(); });
}

void Logic::ResetStatics() {
    instance.Reset();
    gameState = GameState::Startup;
    birthPoint = Vector3(0.0f);
}

void Logic::Init(int scoreIndex) {
    instance = this;
    // The camera rigs advance their smoothed head point after every physics step on their own
    // (RoleCameraController starts that routine), so the spawner adds no second one.
    AddPlayer(scoreIndex);
    resetPlayer();
}

engine::Routine Logic::LoadingPhase() {
    if (gameState == GameState::Loading) co_await engine::WaitForSeconds(0.2f);
    gameState = GameState::Playing;
}

void Logic::StartGameLogic() {
    gameState = GameState::Loading;
    StartCoroutine(LoadingPhase(), "LoadingPhase");
}

void Logic::AddPlayer(int scoreIndex) {
    // A new player starts live, never inside a debug replay of the last one.
    MyReplayRecorder::Abort();
    Main* main = Main::instance.Get();
    const std::string playerPath = main ? main->playerPrefab : std::string(names::kPlayerTemplate);
    Object* root = engine::Assets::Instantiate(playerPath);
    if (!root) {
        engine::Log::Error(kTag, "no player template at \"" + playerPath + "\"; no player this match");
        return;
    }
    Role* role = GetOrAdd<Role>(*root);
    engine::Log::Info(kTag, std::string("GameData.IsNewPlayerHelp ") + (GameData::IsNewPlayerHelp ? "true" : "false"));

    GameController* game = GameController::Instance.Get();
    if (PlayerInfo* info = root->GetComponent<PlayerInfo>(); info && game) info->PlayMode(game->context->mode());
    if (game && !GameData::IsNewPlayerHelp) game->setMainPlayer(*root);
    if (GameData::IsNewPlayerHelp)
        if (NewPlayerHelpController* help = NewPlayerHelpController::Instance.Get()) help->setMainPlayer(*root);

    role->controls = GetOrAdd<BodyController>(*root);
    Object* ball = FindBall(*root);
    if (!ball) {
        engine::Log::Error(kTag, "the player template has no \"Ball\"; no body this match");
        return;
    }
    DressBall(*ball, names::kStepUpLayers);
    Body* made = GetOrAdd<Body>(*ball);
    made->matchSetup = matchSetup;
    made->matchDraws.Hand(bodyDraws);
    made->HandMatch(matchLinks);
    role->CreateHuman(*ball);
    // The name plate turns with the match camera.
    HandMatchCamera(*root, cameras);
    Body* body = role->human.Get();
    if (!body) return;
    body->isFirstStand = true;

    RoleCameraController* rig = createCameraController(*root, *body);
    role->cameraController = rig;
    rig->human = body;
    players.emplace_back(role);

    if (Ragdoll* ragdoll = body->ragdoll.Get()) ragdoll->setFlag(4);

    auto* ready = root->AddComponent<ReadyGameController>();
    ready->bots = bots;
    ready->draws.Hand(draws.Handed());
    ready->Index = 4;
    ready->BodyType = 2;

    const std::string cameraPath = main ? main->cameraPrefab : std::string(names::kGameCameraTemplate);
    if (Object* camObject = engine::Assets::Instantiate(cameraPath, &rig->transform())) {
        // The camera template can stand alone with its own rig; under the player's rig only its
        // camera is wanted, or two rigs would place the same camera.
        for (auto* nested : camObject->GetComponents<RoleCameraController>()) {
            nested->SetEnabled(false);
            Object::Destroy(nested);
        }
        engine::Camera* cam = GetOrAdd<engine::Camera>(*camObject);
        rig->gameCam = cam;
        GetOrAdd<engine::AudioListener>(*camObject);
        GetOrAdd<AudioController>(*camObject);
        if (GameData::IsNewPlayerHelp) {
            if (NewPlayerHelpController* help = NewPlayerHelpController::Instance.Get()) {
                help->humanCamera = cam;
                help->mainCamera = cam;
            }
        } else if (game) {
            game->humanCamera = cam;
            game->mainCamera = cam;
        }
    } else {
        engine::Log::Error(kTag, "no camera template at \"" + cameraPath + "\"");
    }
    closeProjectorLayer();

    body->SpawnAt(Vector3(0.0f));
    body->state = GameConstants::RoleState::Idle;
    recordMass(*body);

    // A stage opened without the lobby (a fresh save, a development scene) has no name stored
    // yet: the player's board row would stay blank. It takes the name the lobby would give, in
    // the language the game is in.
    if (engine::Preferences::GetString("Name").empty()) engine::Preferences::SetString("Name", DefaultPlayerName());
    const std::string name = engine::Preferences::GetString("Name");
    if (GameData::IsNewPlayerHelp) {
        if (NewPlayerHelpController* help = NewPlayerHelpController::Instance.Get()) help->SetPlayerName(name);
    } else {
        if (game) game->SetPlayerName(name);
        if (PlayerScoreController* scores = PlayerScoreController::instance.Get())
            role->playerScore = &scores->createScoreManager(name, scoreIndex, false, 4);
        else
            engine::Log::Warn(kTag, "no score list in this scene; the player has no score entry");
    }

    if (Object* guard = PrefabTemplates::DownGuard.Instantiate()) {
        body->guard = guard;
        if (auto* g = guard->GetComponent<GuardController>()) g->body = body;
    }
    GetOrAdd<BoomScripts>(*ball)->isPlayer = kPlayerBoomIndex;

    ApplySpawnBuffs(*body);
    DressSkin(PlayerSkinItem(*body));
    role->ApplyPreset(true);
    if (auto* anim = ball->GetComponentInChildren<engine::Animator>(true)) body->bodyAnim = anim;
    // The worn head look's blink goes with the body's.
    if (const std::string& head = Main::bodyDressing().shownHead; !head.empty())
        for (auto* anim : ball->GetComponentsInChildren<engine::Animator>())
            if (anim->object().name() == head) body->headAnim = anim;
}

RoleCameraController* Logic::createCameraController(Object& playerObject, Body& human) {
    engine::Transform* child = playerObject.transform().Find(names::kCameraControllerObject);
    Object* holder =
        child ? &child->object() : Object::Create(names::kCameraControllerObject, &playerObject.transform());
    if (auto* rig = holder->GetComponent<RoleCameraController>()) return rig;
    auto* rig = holder->AddComponent<RoleCameraController>();
    rig->farTargetOffset = Vector3(0.0f, 0.25f, 0.0f);
    rig->closeTargetOffset = Vector3(0.0f, 0.25f, 0.0f);
    rig->fpsTargetOffset = Vector3(0.0f, 0.25f, -0.1f);
    rig->farRange = 6.0f;
    rig->farRangeAction = 3.0f;
    rig->closeRange = 2.0f;
    rig->closeRangeLookUp = 1.0f;
    rig->human = &human;
    return rig;
}

void Logic::recordMass(Body& body) {
    for (const auto& h : body.rigidbodies)
        if (const engine::Rigidbody* rb = h.Get()) mass[rb->object().name()] = rb->mass();
}

void Logic::ResetBodyVelocity(Body& body) {
    for (auto* rb : body.object().GetComponentsInChildren<engine::Rigidbody>(true)) {
        rb->SetVelocity(Vector3(0.0f));
        rb->SetAngularVelocity(Vector3(0.0f));
    }
}

void Logic::RespawnBody(Body& body, const std::map<std::string, float>* mass) {
    // The landing guard is armed again under the body.
    if (Object* guard = body.guard.Get())
        if (auto* g = guard->GetComponent<GuardController>()) g->Arm();
    ColliderController::Release(&body.object(), 0.0f);
    body.ReleaseGrab(0.0f);
    body.Reset();
    ResetBodyVelocity(body);
    if (BodyController* c = body.controls.Get()) {
        c->walkDirection = Vector3(0.0f);
        c->walkSpeed = 0.0f;
    }

    Vector3 point = birthPoint;
    if (PlayerBornPositionController* born = PlayerBornPositionController::instance.Get())
        point = born->getPlayerBornPositionInScene();
    if (body.isGetDownTower) point.y -= kDownTowerDrop;
    body.SpawnAt(point);
    body.isGetDownTower = false;
    if (BodyMotion* motion = body.motionControl.Get()) motion->isGo = true;
    if (Ragdoll* ragdoll = body.ragdoll.Get())
        if (CollisionProbe* head = ragdoll->partHead.sensor.Get()) head->grab = false;

    if (mass && !mass->empty()) {
        for (const auto& h : body.rigidbodies) {
            engine::Rigidbody* rb = h.Get();
            if (!rb) continue;
            if (auto it = mass->find(rb->object().name()); it != mass->end()) rb->SetMass(it->second);
            rb->SetVelocity(Vector3(0.0f));
        }
    }
    body.isStandUp = false;
    body.isOnTower = false;
    body.disappearSelf(false);
    if (Object* held = body.canCatch.Get()) held->SetActive(false);
    if (Object* quad = body.Quad.Get()) quad->SetActive(false);
    body.isInvincible = true;
}

void Logic::resetPlayer() { resetPlayer(instance.Get()); }

void Logic::resetPlayer(Logic* self) {
    FingerTouch::Jump = false;
    if (self) {
        self->stageProp = Object::Find(names::kStageProperty);
        if (Object* prop = self->stageProp.Get(); prop && GameController::playerHandStatus == 3) {
            prop->SetActive(false);
            GameController::playerHandStatus = 1;
        }
    }
    // The body carries the bomb in its hands once the player takes it up; a hidden bomb is not
    // found by name, so the stage's bomb controller names it then.
    Object* bomb = self ? self->stageProp.Get() : nullptr;
    if (!bomb)
        if (StagePropController* controller = StagePropController::instance.Get()) bomb = &controller->object();
    // Without a spawner (the development scenes) the bodies still come back, at the birth point.
    const std::map<std::string, float>* mass = self ? &self->mass : nullptr;
    const std::vector<engine::Handle<Body>> bodies = Body::all;
    for (const auto& handle : bodies)
        if (Body* body = handle.Get(); body && body->isActiveAndEnabled()) {
            body->stageProp = bomb;
            RespawnBody(*body, mass);
        }
    if (!self) return;

    for (const auto& handle : self->players) {
        Role* role = handle.Get();
        if (!role) continue;
        if (BodyController* c = role->controls.Get()) c->leftExtend = c->rightExtend = 0.0f;
        role->leftExtend = role->rightExtend = 0.0f;
        Body* body = role->human.Get();
        if (body && !body->isLift() && body->canCatch) {
            Object::Destroy(body->canCatch.Get());
            body->canCatch.Reset();
        }
    }
    if (!GameData::IsNewPlayerHelp)
        if (ArrowManager* arrows = ArrowManager::instance.Get()) arrows->StopUpdate();
}

void Logic::FixedUpdate() {
    // Only the match's spawner (the one Init made current) feeds input; a stand-in copy in a
    // development scene leaves that to the scene's own driver.
    if (instance.Get() != this) return;
    const std::vector<engine::Handle<Role>> roles = Role::all;
    for (const auto& handle : roles)
        if (Role* role = handle.Get()) role->PrePhysicsStep();
    if (GameData::IsNewPlayerHelp) return;
    const GameController* game = GameController::Instance.Get();
    const TowerController* tower = TowerController::instance.Get();
    const Object* gunner = tower ? tower->getHoldPlayer() : nullptr;
    // Round state 2 is the player at the cannon (the tower then holds the gunner model).
    const bool botGunner =
        game && game->isHasTower && gunner && gunner != game->getMainPlayer() &&
        game->gameState() != RoundState::PlayerTower;
    if (botGunner)
        openProjectorLayer();
    else
        closeProjectorLayer();
}

void Logic::SetProjectorLayer(bool shown) {
    for (const auto& handle : players) {
        const Role* role = handle.Get();
        const RoleCameraController* rig = role ? role->cameraController.Get() : nullptr;
        engine::Camera* cam = rig ? rig->gameCam.Get() : nullptr;
        if (!cam) continue;
        if (shown)
            cam->cullingMask |= 1 << kProjectorLayer;
        else
            cam->cullingMask &= ~(1 << kProjectorLayer);
        return;
    }
}

void Logic::openProjectorLayer() { SetProjectorLayer(true); }
void Logic::closeProjectorLayer() { SetProjectorLayer(false); }

void Logic::takeOnHandsProps() {
    const Logic* self = instance.Get();
    if (!self) return;
    for (const auto& handle : self->players) {
        Role* role = handle.Get();
        if (!role) continue;
        if (role->leftExtend == 1.0f) role->leftExtend = 0.0f;
        if (role->rightExtend == 0.0f) role->rightExtend = 1.0f;
    }
}

void Logic::takeOffHandsProps() {
    const Logic* self = instance.Get();
    if (!self) return;
    for (const auto& handle : self->players)
        if (Role* role = handle.Get()) role->rightExtend = 0.0f;
}

void Logic::HandsExtend() { HandsExtend(instance.Get()); }

void Logic::HandsExtend(const Logic* self) {
    if (!self) {
        // The development scenes have no spawner's list: every role answers the button.
        for (const auto& handle : Role::all)
            if (Role* role = handle.Get()) role->handsExtend();
        return;
    }
    for (const auto& handle : self->players)
        if (Role* role = handle.Get()) role->handsExtend();
}

Role* Logic::CreateNewPlayer(const Vector3& position, Object& tower) {
    Main* main = Main::instance.Get();
    const std::string playerPath = main ? main->playerPrefab : std::string(names::kPlayerTemplate);
    Object* root = engine::Assets::Instantiate(playerPath);
    if (!root) return nullptr;
    if (engine::Transform* first = root->transform().GetChild(0)) Object::Destroy(&first->object());
    Role* role = GetOrAdd<Role>(*root);
    role->controls = GetOrAdd<BodyController>(*root);
    Object* ball = FindBall(*root);
    if (!ball) return nullptr;
    DressBall(*ball, names::kStepUpLayersTower);
    Body* body = GetOrAdd<Body>(*ball);
    body->matchDraws.Hand(bodyDraws);
    body->HandMatch(matchLinks);
    role->human = body;
    body->controls = role->controls;
    body->player = role;
    // Made by hand rather than through the role: the model must not become the match's player
    // record.
    const std::string ragdollPath = main ? main->ragdollPrefab : std::string(names::kRagdollTemplate);
    if (Object* copy = engine::Assets::Instantiate(ragdollPath, &ball->transform()))
        if (Ragdoll* ragdoll = copy->GetComponent<Ragdoll>()) {
            body->ragdoll = ragdoll;
            ragdoll->BindBall(*ball);
            ragdoll->setFlag(4);
            HandMatchCamera(*copy, cameras);
        }
    body->Initialize();
    role->isModel = true;
    role->ApplyPreset(true);

    body->SetPosition(position);
    body->isArrive = true;
    body->disableInput = true;
    role->leftExtend = role->rightExtend = 1.0f;
    if (BodyController* c = role->controls.Get()) {
        c->leftExtend = c->rightExtend = 1.0f;
        c->targetPitchAngle = 0.0f;
        c->cameraPitchAngle = 0.0f;
        c->targetYawAngle = c->cameraYawAngle = tower.transform().eulerAngles().y;
    }
    body->state = GameConstants::RoleState::Idle;
    return role;
}

void Logic::Respawn(Body& human, const Vector3& offset) {
    human.ReleaseGrab(0.0f);
    human.Reset();
    const StartGame* start = StartGame::instance.Get();
    const Object* point = start ? start->bronPoint.Get() : nullptr;
    human.SpawnAt((point ? point->transform().position() : birthPoint) + offset);
}

}  // namespace tumble
