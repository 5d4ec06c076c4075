#include "scenes/StageTower.h"

#include <algorithm>
#include <string>

#include "ai/AIBody.h"
#include "ai/AIBodyController.h"
#include "ai/AILogic.h"
#include "ai/AIRole.h"
#include "arena/ArrowManager.h"
#include "arena/MyFootCollision.h"
#include "arena/TowerAim.h"
#include "arena/TowerController.h"
#include "arena/TowerGearController.h"
#include "arena/TowerGearSliderController.h"
#include "arena/TowerMatch.h"
#include "arena/TowerViews.h"
#include "characters/Body.h"
#include "characters/GameConstants.h"
#include "characters/LineController.h"
#include "characters/PlayerCamera.h"
#include "characters/Role.h"
#include "characters/RoleCameraController.h"
#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Projector.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObjects.h"
#include "match/BallFactory.h"
#include "match/BallInfo.h"
#include "match/GameController.h"
#include "match/Logic.h"
#include "match/MatchSide.h"
#include "match/PlayerScore.h"
#include "match/RandomPosition.h"
#include "match/StartGame.h"
#include "match/BuffChips.h"
#include "match/UIController.h"
#include "scenes/StageScene.h"

namespace tumble {

using engine::Color;
using engine::Object;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr const char* kTag = "StageTower";

std::shared_ptr<engine::Material> Lit(Color c) {
    auto m = std::make_shared<engine::Material>();
    m->color = c;
    return m;
}

Object* Piece(const std::string& name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh, Color c,
              const Vector3& at) {
    Object* o = Object::Create(name, parent);
    o->transform().SetLocalPosition(at);
    o->AddComponent<engine::MeshFilter>()->sharedMesh = std::move(mesh);
    o->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(Lit(c));
    return o;
}

// A gauge: a dark bar with a bright "fill" child stretched to the shown share.
void FillGauge(Object& g, Color fill, float width) {
    Piece("bar", &g.transform(), engine::MeshBuilder::Box(Vector3(width, 0.06f, 0.3f)), Color(0.15f, 0.15f, 0.2f),
          Vector3(0.0f));
    Object* pivot = Object::Create("fill", &g.transform());
    pivot->transform().SetLocalPosition(Vector3(-width * 0.5f, 0.02f, 0.0f));
    pivot->transform().SetLocalScale(Vector3(0.0f, 1.0f, 1.0f));
    Piece("fillBar", &pivot->transform(), engine::MeshBuilder::Box(Vector3(width, 0.08f, 0.32f)), fill,
          Vector3(width * 0.5f, 0.0f, 0.0f));
}

Object* Gauge(const std::string& name, engine::Transform* parent, Color fill, float width) {
    Object* g = Object::Create(name, parent);
    FillGauge(*g, fill, width);
    return g;
}

// The flying gold: eight coin images in a row, hidden until a hit shows as many as it pays.
// One pip over the manned tower: a socket and its lit part (the first child).
void BuildTowerLife(Object& root) {
    Object* lit = Piece("lit", &root.transform(), engine::MeshBuilder::Sphere(0.14f, 10, 8), Color(1.0f, 0.3f, 0.3f),
                        Vector3(0.0f));
    lit->SetActive(true);
    Piece("socket", &root.transform(), engine::MeshBuilder::Sphere(0.16f, 10, 8), Color(0.2f, 0.2f, 0.2f, 0.5f),
          Vector3(0.0f));
}

/// The match side of the tower for a stage.
class StageTowerMatch final : public TowerMatch {
public:
    engine::Handle<GameController> game;
    engine::Handle<UIController> hud;

    tumble::RoundState RoundState() const override {
        return game ? game->gameState() : tumble::RoundState::BeforeReady;
    }
    void SetRoundState(tumble::RoundState state) override {
        if (game) game->updateGameState(state);
    }
    bool HasTower() const override { return game && game->isHasTower; }
    bool BallDebug() const override { return game && game->isBallDebug; }
    int MapNumber() const override { return game ? game->rad : 1; }
    void SetFireType(int type) override {
        if (game) game->FireType = type;
    }
    std::vector<Object*> Characters() const override {
        std::vector<Object*> out;
        if (game)
            for (const auto& h : game->allPlayerList)
                if (Object* o = h.Get()) out.push_back(o);
        return out;
    }
    void SetPlayerInputAllowed(bool allowed) override { StartGame::disableInput = allowed; }
    RoundPlayerDataInfo* RoundCounters() override { return game ? &game->roundPlayerDataInfo : nullptr; }
    // The tower arrow shows a bot gunner's face, and only the bots know a gunner's skin.
    int GunnerSkin(const Object& gunner) const override {
        const AIRole* bot = gunner.GetComponent<AIRole>();
        return bot ? bot->skinIndex : -1;
    }

    PlayerCamera* TowerCam() const {
        Object* o = game ? game->playerCamera.Get() : nullptr;
        return o ? o->GetComponent<PlayerCamera>() : nullptr;
    }
    RoleCameraController* Rig() const {
        Object* p = game ? game->getMainPlayer() : nullptr;
        const Role* role = p ? p->GetComponent<Role>() : nullptr;
        return role ? role->cameraController.Get() : nullptr;
    }
    void TowerViewOn(TowerController& tower) override {
        PlayerCamera* cam = TowerCam();
        if (!cam) return;
        cam->object().SetActive(true);
        cam->setTurnToCamera(tower.TowerCamera.Get());
        cam->updateCameraState(3);
        if (auto* lens = cam->GetComponent<engine::Camera>()) game->mainCamera = lens;
    }
    void TowerHighView(TowerController& tower) override {
        if (PlayerCamera* cam = TowerCam()) {
            cam->SetTurnToHighPos(tower.HighTowerCameraPos, tower.HighTowerCameraRotation);
            cam->updateCameraState(9);
        }
        if (RoleCameraController* rig = Rig()) rig->mode = GameConstants::CameraMode::HighTower;
    }
    void CameraBack() override {
        if (!game) return;
        if (engine::Camera* own = game->humanCamera.Get()) {
            own->SetEnabled(true);
            game->mainCamera = own;
        }
        game->updateGameState(RoundState::Playing);
        if (RoleCameraController* rig = Rig()) rig->mode = GameConstants::CameraMode::Follow;
    }

    void Tip(const std::string& text, float seconds) override {
        if (UIController* ui = hud.Get()) ui->ShowTipTextDelay(text, seconds);
    }
    void HitTip(Object& ball, const std::string& thrower, const std::string& victim) override {
        UIController* ui = hud.Get();
        const BallInfo* info = ball.GetComponent<BallInfo>();
        if (ui && info) ui->ShowHitTipTextDelay(*info, thrower, victim, 1);
    }
    // Each buff shows itself on a chip of its own in the HUD's buff column.
    Object* BuffChip() override {
        UIController* ui = UIController::instance.Get();
        Object* column = ui ? ui->buffPanel.Get() : nullptr;
        BuffChips* chips = column ? column->GetComponent<BuffChips>() : nullptr;
        return chips ? chips->Take() : column;
    }
    void TowerBulletPanel(bool show) override {
        if (UIController* ui = hud.Get()) show ? ui->ShowTowerBulletPanel() : ui->HideTowerBulletPanel();
    }
    void TowerShells(int fired) override {
        if (UIController* ui = hud.Get()) ui->ShowTowerShells(fired);
    }
    void TowerControlPanel(bool show) override {
        if (UIController* ui = hud.Get()) show ? ui->ShowTowerControlPanel() : ui->HideTowerControlPanel();
    }
    void CoinPanel(int balance) override {
        if (UIController* ui = hud.Get()) ui->addCoinForCoinPanel(balance);
    }
    void GoldFlight(int n, const Vector3& from) override {
        UIController* ui = hud.Get();
        Object* panel = ui ? ui->conPanel.Get() : nullptr;
        engine::Camera* world = game ? game->mainCamera.Get() : nullptr;
        if (!panel || !world) return;
        Object* image = engine::Assets::Instantiate(names::kImageGoldTemplate, &panel->transform());
        if (!image) return;
        // As many coins as the hit paid, as far as the image has coins.
        const int shown = std::min(n, image->transform().childCount());
        for (int i = 0; i < shown; ++i) image->transform().GetChild(i)->object().SetActive(true);
        const Vector3 screen = world->WorldToScreenPoint(from);
        Vector2 local(0.0f);
        if (auto* rect = panel->GetComponent<engine::ui::RectTransform>())
            engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                *rect, Vector2(screen.x, static_cast<float>(world->pixelHeight()) - screen.y), local);
        image->transform().SetLocalPosition(Vector3(local.x, local.y, 0.0f));
        engine::Tweens::LocalMove(image->transform(), Vector3(-520.0f, 940.0f, 0.0f), 1.0f);
        engine::Handle<Object> gone(image);
        engine::Tweens::Scale(image->transform(), 0.0f, 1.0f).OnComplete([gone] {
            if (Object* o = gone.Get()) Object::Destroy(o);
        });
    }

    Object* MakePlayerCopy(const Vector3& at, Object& tower) override {
        Logic* logic = Logic::instance.Get();
        Role* copy = logic ? logic->CreateNewPlayer(at, tower) : nullptr;
        return copy ? &copy->object() : nullptr;
    }
    Object* MakeBotCopy(IBody& bot, const Vector3& at, Object& tower) override {
        AILogic* roster = AILogic::Instance.Get();
        auto* body = dynamic_cast<AIBody*>(&bot);
        if (!roster || !body) return nullptr;
        AIRole* role = body->player.Get();
        if (AIBodyController* c = body->controls.Get()) c->isCanWalk = false;
        AIRole* copy = roster->CreateNewPlayer(body, at, tower, role ? role->skinIndex : 0);
        if (copy && role) copy->skinIndex = role->skinIndex;
        return copy ? &copy->object() : nullptr;
    }
    void RespawnBot(IBody& bot) override {
        AILogic* roster = AILogic::Instance.Get();
        if (auto* body = dynamic_cast<AIBody*>(&bot); roster && body) roster->resetPlayer(*body);
    }
    int BotSkin(const Object& botRoot) const override {
        const AIRole* role = botRoot.GetComponent<AIRole>();
        return role ? role->skinIndex : 0;
    }
    void Score(Object& root, int n) override {
        PlayerScore* score = nullptr;
        if (const Role* role = root.GetComponent<Role>()) score = PlayerScore::Of(role->playerScore);
        else if (const AIRole* bot = root.GetComponent<AIRole>()) score = bot->playerScore.Get();
        if (score) score->AddScore(n, nullptr);
    }
    std::optional<TowerBallFacts> BallFacts(const Object& ball) const override {
        const BallInfo* info = ball.GetComponent<BallInfo>();
        if (!info) return std::nullopt;
        return TowerBallFacts{info->rollerType, info->objectId, info->belongTo.Get()};
    }
    Vector3 RandomPoint(Object* area) const override {
        RandomPosition* points = area ? area->GetComponent<RandomPosition>() : nullptr;
        return points ? points->createPosition() : TowerMatch::RandomPoint(area);
    }
};

/// Keeps the stage's tower match alive while the match lives (the tower's parts and the side
/// hold it without owning it), and gives every body that joins the match its pad sensor.
class StageTowerHost : public engine::Component {
public:
    std::shared_ptr<StageTowerMatch> match = std::make_shared<StageTowerMatch>();

    void OnDestroy() override { match.reset(); }
    /// Every player's body carries the pad sensor: one a body lacks (a new player, a body
    /// rebuilt, a sensor removed) is added the frame it is missing.
    void Update() override {
        GameController* game = match ? match->game.Get() : nullptr;
        if (!game) return;
        const auto& players = game->allPlayerList;
        if (sensored_.size() != players.size()) sensored_.resize(players.size());
        for (size_t i = 0; i < players.size(); ++i) {
            Object* root = players[i].Get();
            if (!root) continue;
            // Walking a player's whole ragdoll for its body every frame only to find the sensor
            // still there costs more than the rest of the tower's frame: the body found last time
            // stands for the walk while it lives, still has its sensor and is still the player's.
            // (A player has one body: a second one made beside a live first would be fitted only
            // once the first goes.)
            Sensored& seen = sensored_[i];
            if (const IBody* held = seen.root.Get() == root ? seen.body.Get() : nullptr;
                held && !held->IsDestroying() && held->myFootCollision && held->transform().IsChildOf(root->transform()))
                continue;
            IBody* body = root->GetComponentInChildren<IBody>(true);
            if (body && !body->myFootCollision) {
                MyFootCollision* sensor = body->GetComponent<MyFootCollision>();
                if (!sensor) sensor = body->object().AddComponent<MyFootCollision>();
                body->myFootCollision = sensor;
            }
            seen.root = root;
            seen.body = body;
        }
    }

private:
    /// A player root and the body its walk found, with the sensor it was given.
    struct Sensored {
        engine::Handle<Object> root;
        engine::Handle<IBody> body;
    };
    /// One for each entry of the match's player list, by place.
    std::vector<Sensored> sensored_;
};

/// Puts the pad under the player once the match runs, and once the player mans the tower turns
/// the aim marker a little, as a short drag would.
class TowerViewSetup : public engine::Component {
public:
    void Update() override {
        GameController* game = GameController::Instance.Get();
        TowerController* tower = game ? game->towerController.Get() : nullptr;
        const StartGame* start = StartGame::instance.Get();
        if (!tower || !start || !start->readyGamesIsGO || game->gameState() == RoundState::GameOver) return;
        if (tower->getHoldPlayer()) {
            if (dragFrames_-- > 0) TowerControlPanel::InputDirection = Vector3(-6.0f, 4.0f, 0.0f);
            return;
        }
        const TowerGearController* pads = TowerGearController::instance.Get();
        Object* pad = pads ? pads->GetOpenTowerGear() : nullptr;
        const Object* player = game->getMainPlayer();
        const IBody* body = player ? player->GetComponentInChildren<IBody>() : nullptr;
        if (!pad || !body) return;
        const Vector3 feet = body->transform().position();
        pad->transform().SetPosition(Vector3(feet.x, 0.0f, feet.z));
    }

private:
    int dragFrames_ = 40;
};

/// Puts the player right behind the cannon, as the play view looks at it, once the match runs:
/// the camera's ray from the player meets the tower, which is faded and shows the player.
class TowerSeeThroughSetup : public engine::Component {
public:
    void Update() override {
        if (placed_) return;
        GameController* game = GameController::Instance.Get();
        const StartGame* start = StartGame::instance.Get();
        if (!game || !start || !start->readyGamesIsGO || game->gameState() != RoundState::Playing) return;
        Object* player = game->getMainPlayer();
        Body* body = player ? player->GetComponentInChildren<Body>() : nullptr;
        if (!body) return;
        // The tower stands at the arena's middle and the play view looks along +x.
        body->At(kBehindTower);
        placed_ = true;
    }

    static constexpr Vector3 kBehindTower{1.5f, 0.6f, -0.6f};

private:
    bool placed_ = false;
};

// The pad: a marked tile the bodies' downward ray finds. Gold with a white rim: the gunner's aim
// marker is a blue disc on the floor, and the pad must never be taken for it.
void BuildTowerPad(Object& pad) {
    pad.AddComponent<engine::MeshFilter>()->sharedMesh = engine::MeshBuilder::Cylinder(0.9f, 0.06f, 24);
    pad.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(Lit(Color(1.0f, 0.78f, 0.12f)));
    Piece("Rim", &pad.transform(), engine::MeshBuilder::RingSector(0.72f, 0.9f, 0.0f, 360.0f),
          Color(1.0f, 1.0f, 1.0f), Vector3(0.0f, 0.035f, 0.0f));
    pad.SetTag(names::kTagTowerGear);
    pad.SetLayer(names::kLayerIgnoreLadder);
    pad.AddComponent<engine::BoxCollider>()->SetSize(Vector3(1.8f, 0.1f, 1.8f));
    pad.AddComponent<TowerGear>();
}

// The pad's fill gauge, shown beside the pad while a body stands on it.
void BuildTowerPadGauge(Object& gauge) {
    FillGauge(gauge, Color(0.3f, 1.0f, 0.4f), 1.6f);
    gauge.AddComponent<TowerGearSliderController>();
}

}  // namespace

void BuildTowerViewScene() {
    engine::Preferences::SetInt("PlayerGameModel", 3);
    engine::Preferences::SetInt("PlayerGame3", 1);
    BuildStageScene(names::kStage1Index);
    Object::Create("towerViewSetup")->AddComponent<TowerViewSetup>();
}

void BuildTowerSeeThroughScene() {
    engine::Preferences::SetInt("PlayerGameModel", 3);
    engine::Preferences::SetInt("PlayerGame3", 1);
    BuildStageScene(names::kStage1Index);
    Object::Create("towerSeeThroughSetup")->AddComponent<TowerSeeThroughSetup>();
}

void DressTower(Object& towerRoot, TowerController& tower, TowerGearController& pads, Object& marker) {
    if (!engine::Assets::HasTemplate(names::kTowerLifeTemplate))
        engine::Assets::RegisterTemplate(names::kTowerLifeTemplate, BuildTowerLife);
    engine::Transform& t = tower.transform();

    // The pad and its gauge, made from the templates the registry names, as the pads' last two
    // children.
    if (!engine::Assets::HasTemplate(names::kTowerGearTemplate)) {
        engine::Assets::RegisterTemplate(names::kTowerGearTemplate, BuildTowerPad);
        engine::Assets::RegisterTemplate(names::kTowerGearSliderTemplate, BuildTowerPadGauge);
    }
    Object* pad = engine::Assets::Instantiate(names::kTowerGearTemplate, &pads.transform());
    pad->SetName(names::kTowerGearObject);
    pad->SetActive(false);
    pads.openTowerGear = pad;
    Object* padGauge = engine::Assets::Instantiate(names::kTowerGearSliderTemplate, &pads.transform());
    padGauge->SetName(names::kTowerGearSlider);
    padGauge->SetActive(false);
    pads.openTowerGearSlider = padGauge;

    // The tower's points: the fourth one, where the tower stands, is the arena's centre.
    Object* points = Object::Create(names::kTowerPositions, &towerRoot.transform());
    points->AddComponent<TowerPositionController>();
    for (int i = 0; i < 4; ++i) {
        Object* p = Object::Create("towerPosition" + std::to_string(i + 1), &points->transform());
        p->transform().SetLocalPosition(i == 3 ? Vector3(0.0f) : Vector3(-6.0f + 4.0f * i, 0.0f, 9.0f));
    }
    tower.object().AddComponent<TowPosition>();

    // The aim area: the marker starts ahead of the tower and moves on the ring between the inner
    // and outer points, on the area's side of the tower.
    Object* area = Object::Create(names::kTowerControlAreaPrefix + std::string("4"), &towerRoot.transform());
    area->transform().SetLocalPosition(Vector3(0.0f, 0.0f, 3.0f));
    const float height = marker.transform().localPosition().y;
    Object::Create(names::kTowerAimStart, &area->transform())->transform().SetPosition(Vector3(0.0f, height, 5.0f));
    Object::Create(names::kTowerAimInner, &area->transform())->transform().SetPosition(Vector3(0.0f, height, 2.2f));
    Object::Create(names::kTowerAimOuter, &area->transform())->transform().SetPosition(Vector3(0.0f, height, 9.6f));
    Object* randomArea = Object::Create(names::kTowerRandomArea, &towerRoot.transform());
    randomArea->AddComponent<engine::MeshFilter>()->sharedMesh = engine::MeshBuilder::Box(Vector3(12.0f, 0.1f, 12.0f));
    randomArea->AddComponent<RandomPosition>();

    // The marker's looks for a player and a bot gunner.
    if (const auto* blob = marker.GetComponent<engine::Projector>(); blob && blob->material) {
        const std::pair<const char*, Color> looks[] = {{"Materials/BlueShadowProjector", Color(0.15f, 0.45f, 1.0f, 0.9f)},
                                                       {"Materials/RedShadowProjector", Color(1.0f, 0.2f, 0.25f, 0.9f)}};
        for (const auto& [path, colour] : looks) {
            if (engine::Assets::Load<engine::Material>(path)) continue;
            auto look = std::make_shared<engine::Material>(*blob->material);
            look->color = colour;
            engine::Assets::Register<engine::Material>(path, look);
        }
    }
    auto* aim = marker.AddComponent<NewProjectorController>();
    aim->towerController = &tower;
    aim->rp = randomArea;
    auto* line = marker.AddComponent<LineController>();
    line->type = 1;  // the cannon's arc, from the cannon to the marker's landing point
    line->beginObject = tower.cannonparent ? tower.cannonparent.Get()
                                           : &t.Find(names::kTowerCannonParent)->object();
    tower.rojector = marker.GetComponent<engine::Projector>();
    tower.cannon = line->beginObject.Get();

    // The cannon: its balls start at the muzzle, just ahead of the turning part.
    Object* muzzle = Object::Create("ballSpeek", &line->beginObject->transform());
    muzzle->transform().SetLocalPosition(Vector3(0.0f, 0.4f, 1.4f));
    muzzle->AddComponent<BallSpeek>();
    auto* cannon = tower.object().AddComponent<BallFactory>();
    cannon->ballSpeak = muzzle;
    tower.fireShot = &BallFactory::FireFromTower;

    // The battery round the cannon: thrown balls bounce off it and cost the gunner time.
    Object* battery = Object::Create(names::kTowerBattery, &t);
    battery->SetLayer(names::kLayerBattery);
    battery->transform().SetLocalPosition(Vector3(0.0f, 2.8f, 0.0f));
    battery->AddComponent<engine::SphereCollider>()->SetRadius(0.9f);
    battery->AddComponent<BatteryController>()->towerController = &tower;

    // The remaining time over the tower, the smoke, the pips, the bot icon and the ring.
    Object* timeGauge = Gauge(names::kTowerTimeGauge, &t, Color(1.0f, 0.75f, 0.15f), 2.0f);
    timeGauge->transform().SetLocalPosition(Vector3(0.0f, 7.0f, 0.0f));
    timeGauge->transform().SetLocalEulerAngles(Vector3(-60.0f, 180.0f, 0.0f));
    timeGauge->AddComponent<NewTowerSlider>();
    timeGauge->SetActive(false);
    tower.NewTowerSlider = timeGauge;
    Object* seconds = Object::Create(names::kTowerTimeText, &t);
    seconds->transform().SetLocalPosition(Vector3(0.0f, 7.5f, 0.0f));
    auto* text = seconds->AddComponent<engine::TextMesh>();
    text->characterSize = 0.25f;
    text->anchor = engine::TextAnchor::MiddleCenter;
    tower.SliderTime = seconds;
    Object* smoke = Object::Create(names::kTowerSmoke, &t);
    smoke->transform().SetLocalPosition(Vector3(0.0f, 7.0f, 0.0f));
    (void)smoke;  // its particles are made when the tower starts
    Object* pips = Object::Create(names::kTowerLife, &t);
    pips->transform().SetLocalPosition(Vector3(0.0f, 8.1f, 0.0f));
    pips->AddComponent<TowerLifeController>()->tc = &tower;
    Object* icon = Piece(names::kTowerHoldPlayerIcon, &t, engine::MeshBuilder::Box(Vector3(0.6f, 0.6f, 0.05f)),
                         Color::White(), Vector3(0.0f, 8.8f, 0.0f));
    icon->SetActive(false);
    tower.holdPlayerIcon = icon->GetComponent<engine::MeshRenderer>();
    Object* ring = Piece(names::kTowerEffect, &t, engine::MeshBuilder::Cylinder(0.5f, 0.02f, 32),
                         Color(0.3f, 0.8f, 1.0f, 0.5f), Vector3(0.0f, 0.05f, 0.0f));
    ring->AddComponent<TowerEffect>()->minScale = Vector3(4.5f, 1.0f, 4.5f);
    ring->GetComponent<TowerEffect>()->maxScale = Vector3(7.0f, 1.0f, 7.0f);
}

void AddTowerMatch(Object& match, GameController& game, UIController& hud) {
    TowerController* cannonTower = game.towerController.Get();
    if (BallFactory* cannon = cannonTower ? cannonTower->GetComponent<BallFactory>() : nullptr)
        cannon->botBallOf = [](Object& gunner, ThrowBallFactory::BotBall& out) {
            const AIBody* bot = gunner.GetComponentInChildren<AIBody>(true);
            if (!bot || !bot->platformBulletModel) return false;
            out = ThrowBallFactory::BotBall{bot->platformBulletId, bot->platformBulletModel,
                                            bot->bulletInfo ? bot->bulletInfo->platformMaxScale : 1.0f};
            return true;
        };
    auto* host = Object::Create("towerMatch", &match.transform())->AddComponent<StageTowerHost>();
    host->match->game = &game;
    host->match->hud = &hud;
    if (game.side) game.side->parts.towerMatch = host->match;
    if (Object* root = game.towerRoot.Get()) HandTowerMatch(*root, host->match);
    // The screen-edge arrows show a bot gunner's face.
    if (ArrowManager* arrows = game.side ? game.side->parts.arrows.Get() : nullptr) arrows->towerMatch = host->match;
    if (TowerController* tower = game.towerController.Get()) {
        tower->mapList.clear();
        for (Object* map : {game.Map1.Get(), game.Map2.Get(), game.Map3.Get()}) tower->mapList.emplace_back(map);
    }
    if (Object* panel = hud.TowerControlPanel.Get()) {
        auto* aim = panel->GetComponent<TowerControlPanel>();
        if (!aim) aim = panel->AddComponent<TowerControlPanel>();
        aim->matchLinks = game.side ? game.side->links() : MatchLinks::NoMatch();
    }
    engine::Log::Info(kTag, "tower match installed");
}

}  // namespace tumble
