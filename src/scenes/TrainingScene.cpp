#include <memory>
#include <string>

#include "characters/CharacterTemplates.h"
#include "ai/AIMatchBots.h"
#include "ai/BotTemplate.h"
#include "characters/MobileAction.h"
#include "characters/TouchPanel.h"
#include "core/GameData.h"
#include "core/Names.h"
#include "core/PrefabTemplates.h"
#include "core/XmlLoader.h"
#include "engine/Assets.h"
#include "engine/Color.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "match/BulletPanelController.h"
#include "match/CatchManager.h"
#include "match/HelpUiController.h"
#include "match/HudTemplates.h"
#include "match/MatchSide.h"
#include "match/NewPlayerHelpController.h"
#include "match/PlayerBornPositionController.h"
#include "match/RandomPosition.h"
#include "match/StartGame.h"
#include "match/ThrowBallFactory.h"
#include "records/MatchSetup.h"
#include "scenes/LayerMatrix.h"
#include "scenes/LobbyUi.h"
#include "scenes/MatchChoices.h"
#include "scenes/Scenes.h"
#include "scenes/StageHooks.h"

namespace tumble {
namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;
using engine::Vector3;
using engine::ui::TextAnchor;

constexpr const char* kTag = "TrainingScene";

std::shared_ptr<engine::Material> Lit(Color c) {
    auto m = std::make_shared<engine::Material>();
    m->color = c;
    return m;
}

Object* Block(const std::string& name, const Vector3& size, const Vector3& position, Color c) {
    Object* o = Object::Create(name);
    o->transform().SetPosition(position);
    o->AddComponent<engine::MeshFilter>()->sharedMesh = engine::MeshBuilder::Box(size);
    o->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(Lit(c));
    o->AddComponent<engine::BoxCollider>()->SetSize(size);
    return o;
}

/// The yard's side (m): wide enough that a newcomer's first long drag of the stick (four seconds
/// of running) stays on it.
constexpr float kYardSide = 32.0f;

/// A square practice yard: a floor whose top is at height 0, four low crates around its middle.
void BuildYard() {
    engine::RenderSettings::SetAmbientLight(Color(0.56f, 0.58f, 0.68f));
    engine::RenderSettings::SetShadowDistance(24.0f);
    Object* sun = Object::Create(names::kSunLight);
    sun->transform().SetEulerAngles(Vector3(55.0f, -35.0f, 0.0f));
    auto* light = sun->AddComponent<engine::Light>();
    light->intensity = 0.92f;
    light->shadowStrength = 0.45f;

    Object* floor = Block(names::kTrainingFloor, Vector3(kYardSide, 1.0f, kYardSide), Vector3(0.0f, -0.5f, 0.0f),
                          Color(0.55f, 0.85f, 0.45f));
    floor->SetTag(names::kTagGround);
    floor->SetLayer(names::kLayerIgnoreLadder);
    int n = 0;
    for (float x : {-5.0f, 5.0f})
        for (float z : {-5.0f, 5.0f}) {
            Object* brick = Block(names::kBrickPrefix + std::to_string(++n), Vector3(1.5f, 0.7f, 0.6f),
                                  Vector3(x, 0.35f, z), Color(0.93f, 0.38f, 0.22f));
            brick->SetTag(names::kTagBrick);
        }

    // Bodies drop in at the centre; the boxes stand 3 m ahead of them.
    Object::Create(names::kMapCenter);
    Object::Create(names::kBronPoint)->transform().SetPosition(Vector3(0.0f, 2.0f, 0.0f));
    Object::Create(names::kMapCenter1)->transform().SetPosition(Vector3(0.0f, 0.0f, 3.0f));
    Object::Create(names::kMapCenter2)->transform().SetPosition(Vector3(0.0f, 0.0f, 3.0f));
    Object* bodies = Object::Create(names::kPlayerBorn);
    bodies->AddComponent<PlayerBornPositionController>();
    Object* area = Object::Create(names::kSpawnAreaPrefix + std::string("1"), &bodies->transform());
    area->AddComponent<engine::MeshFilter>()->sharedMesh = engine::MeshBuilder::Plane(4.0f, 4.0f);
    area->AddComponent<RandomPosition>();

    // Where the role camera glides to while the newcomer drops in: without these view points it
    // would stay at the height where it left the falling body, looking at the empty sky until
    // the body had landed. The first point serves ordinary screens, the second, higher one tall
    // screens; both look along +x at the yard, as the view after the landing does.
    Object* mark = Object::Create(names::kStageCameraMark);
    const Vector3 views[] = {Vector3(-14.0f, 13.0f, 0.0f), Vector3(-17.0f, 17.0f, 0.0f)};
    for (int i = 0; i < 2; ++i) {
        Object* view = Object::Create("view" + std::to_string(i + 1), &mark->transform());
        view->transform().SetPosition(views[i]);
        view->transform().LookAt(Vector3(0.0f, 0.0f, 1.0f));
    }
}

/// The practice dummy, 6 m ahead of the player, hidden until the first throw lands. It is
/// painted as a target, red and white bands under a red head, so it never reads as one more of
/// the yard's orange crates.
Object* BuildDummy() {
    Object* dummy = Object::Create(names::kTrainingDummy);
    dummy->transform().SetPosition(Vector3(0.0f, 0.9f, 6.0f));
    constexpr int kBands = 6;
    constexpr float kHeight = 1.8f;
    const auto red = Lit(Color(0.9f, 0.12f, 0.14f));
    const auto white = Lit(Color(0.97f, 0.97f, 0.97f));
    const auto band = engine::MeshBuilder::Cylinder(0.32f, kHeight / kBands);
    for (int i = 0; i < kBands; ++i) {
        Object* piece = Object::Create("Band" + std::to_string(i + 1), &dummy->transform());
        piece->transform().SetLocalPosition(Vector3(0.0f, -kHeight * 0.5f + kHeight / kBands * (i + 0.5f), 0.0f));
        piece->AddComponent<engine::MeshFilter>()->sharedMesh = band;
        piece->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(i % 2 ? white : red);
    }
    Object* head = Object::Create("Head", &dummy->transform());
    head->transform().SetLocalPosition(Vector3(0.0f, kHeight * 0.5f + 0.25f, 0.0f));
    head->AddComponent<engine::MeshFilter>()->sharedMesh = engine::MeshBuilder::Sphere(0.3f);
    head->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(red);
    dummy->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.6f, kHeight, 0.6f));
    // Every release of the stick throws, and a ball thrown from close by still rises over the
    // dummy's head: the arc peaks a metre above the hands and comes down only four metres out.
    // A newcomer who walks up to the dummy and lets go has aimed at it all the same, so the
    // dummy's hit zone reaches from the ground up over the top of that arc; balls pass through
    // it and the dummy tips.
    constexpr float kHitTop = 4.0f;    // m above the ground
    constexpr float kHitWidth = 1.6f;  // m
    auto* hitZone = dummy->AddComponent<engine::BoxCollider>();
    hitZone->SetIsTrigger(true);
    hitZone->SetSize(Vector3(kHitWidth, kHitTop, kHitWidth));
    hitZone->SetCenter(Vector3(0.0f, kHitTop * 0.5f - kHeight * 0.5f, 0.0f));
    dummy->AddComponent<AiCoiller>();
    dummy->SetActive(false);
    return dummy;
}

/// A picture that takes no taps, hung from `anchor` of its parent (its own pivot there too).
Object* Panel(const std::string& name, Object& parent, Vector2 anchor, Vector2 size, Vector2 offset, Color c) {
    Object* o = lobbyui::AddPanel(parent, name, size, offset, c, false);
    auto* rt = o->GetComponent<engine::ui::RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(anchor);
    rt->SetAnchoredPosition(offset);
    return o;
}

/// A white label filling its parent.
engine::ui::Text* Caption(Object& parent, const std::string& text, int size) {
    auto* t = lobbyui::AddText(parent, "Text", {0.0f, 0.0f}, {0.0f, 0.0f}, size, TextAnchor::MiddleCenter, Color::White());
    auto* rt = t->object().GetComponent<engine::ui::RectTransform>();
    rt->SetAnchors(Vector2(0.0f), Vector2(1.0f));
    rt->SetSizeDelta(Vector2(0.0f));
    t->SetText(text);
    return t;
}

/// The swipe hint's animator: it rests until the guide plays names::kSwipeHintAnimation, a loop
/// in which the finger sweeps from side to side across the hint and back.
std::shared_ptr<engine::AnimatorController> SwipeHintAnimator() {
    static std::shared_ptr<engine::AnimatorController> controller;
    if (controller) return controller;
    constexpr float kSweep = 1.6f;  // s for one sweep there and back
    auto swipe = std::make_shared<engine::AnimationClip>(names::kSwipeHintAnimation, kSweep, true);
    swipe->AddPositionCurve(names::kSwipeHintFinger, {{0.0f, Vector3(-170.0f, -20.0f, 0.0f)},
                                                      {kSweep * 0.5f, Vector3(170.0f, -20.0f, 0.0f)},
                                                      {kSweep, Vector3(-170.0f, -20.0f, 0.0f)}});
    controller = std::make_shared<engine::AnimatorController>("swipehint");
    controller->AddState("Rest");
    controller->AddState(names::kSwipeHintAnimation, swipe);
    return controller;
}

/// The player's ball slots, above the throw stick's corner as in a match.
void BuildPips(HelpUiController& ui, Object& canvas) {
    RegisterHudTemplates();
    Object* pips = engine::ui::CreateUiObject(names::kBullePanel, &canvas.transform(), {520.0f, 64.0f});
    auto* rt = pips->GetComponent<engine::ui::RectTransform>();
    rt->SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
    rt->SetPivot({1.0f, 0.0f});
    rt->SetAnchoredPosition({-40.0f, 620.0f});
    auto* grid = pips->AddComponent<engine::ui::GridLayoutGroup>();
    grid->cellSize = Vector2(56.0f, 56.0f);
    grid->spacing = Vector2(8.0f, 8.0f);
    grid->constraint = engine::ui::GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 1;
    ui.bullepanel = pips;
    ui.bulletPanelScript = pips->AddComponent<BulletPanelController>();
}

/// The guide's panels; all hidden until their step.
void BuildGuide(Object& dummy, MatchSide& side) {
    Object* canvas = engine::ui::CreateCanvas(names::kCanvas);
    BuildTouchPanel(*canvas, side.links());
    auto* ui = canvas->AddComponent<HelpUiController>();
    side.parts.trainingHud = ui;
    ui->Aiplayer = &dummy;

    Object* help = Panel(names::kTrainingHelpPanel, *canvas, {0.5f, 1.0f}, {1000.0f, 130.0f}, {0.0f, -60.0f},
                         Color(0.08f, 0.1f, 0.22f, 0.72f));
    Caption(*help, "", 52);
    help->SetActive(false);
    ui->helpPanel = help;

    // The swipe hint stands above the stick and the buttons, never over them: the newcomer reads
    // it while reaching for them.
    Object* finger = Panel(names::kTrainingFingerPanel, *canvas, {0.5f, 0.0f}, {520.0f, 120.0f}, {0.0f, 640.0f},
                           Color(1.0f, 0.78f, 0.12f, 0.9f));
    Caption(*finger, "← →", 64);
    Object* fingertip = Panel(names::kSwipeHintFinger, *finger, {0.5f, 0.5f}, {64.0f, 64.0f}, {-170.0f, -20.0f},
                              Color::White());
    RegisterHudTemplates();
    if (auto sprite = engine::Assets::Load<engine::Sprite>(names::kFingerSprite))
        fingertip->GetComponent<engine::ui::Image>()->SetSprite(*sprite);
    auto* swipe = finger->AddComponent<engine::Animator>();
    swipe->SetController(SwipeHintAnimator());
    finger->AddComponent<PlayerNewHelpController>()->anima = swipe;
    finger->SetActive(false);
    ui->FingerTouchPanel = finger;
    BuildPips(*ui, *canvas);

    Object* bullet = engine::ui::CreateUiObject(names::kTrainingBulletPanel, &canvas->transform(), {0.0f, 0.0f});
    Object* mark = engine::ui::CreateUiObject("Mark", &bullet->transform(), {10.0f, 10.0f}, {0.0f, -200.0f});
    (void)mark;
    Object* hint = Panel("Hint", *bullet, {0.5f, 0.5f}, {420.0f, 110.0f}, {0.0f, -420.0f}, Color(1.0f, 0.36f, 0.55f, 0.9f));
    Caption(*hint, "↑", 64);
    hint->SetActive(false);
    ui->BulletGamePanel = bullet;

    // Above the player, clear of the ball hint's resting place under the player: a newcomer who
    // goes on practising still sees where to throw.
    Object* end = Panel(names::kTrainingEndPanel, *canvas, {0.5f, 0.5f}, {520.0f, 150.0f}, {0.0f, 330.0f},
                        Color(0.2f, 0.82f, 0.55f, 1.0f));
    end->GetComponent<engine::ui::Image>()->raycastTarget = true;
    Caption(*end, "", 56);
    engine::Handle<HelpUiController> guide(ui);
    auto* leave = end->AddComponent<engine::ui::Button>();
    leave->onClick.AddListener([guide] {
        if (HelpUiController* g = guide.Get()) g->CloseEndPanel();
    });
    lobbyui::DeclareKeys(*end, leave, nullptr);
    end->SetActive(false);
    ui->EndPanel = end;
}

/// Keeps the training's controllers back until the tables of a directly opened scene are read.
class TrainingTableWait : public engine::Component {
public:
    static constexpr int kFrameLimit = 600;
    engine::Handle<Object> root;
    void Update() override {
        Object* r = root.Get();
        if (!r || r->activeSelf()) return;
        ++frames_;
        const bool read = frames_ >= 2 && XmlLoader::PendingReads() == 0;
        if (!read && frames_ < kFrameLimit) return;
        if (!read) engine::Log::Error(kTag, "tables still being read; the training starts without them");
        r->SetActive(true);
    }

private:
    int frames_ = 0;
};

}  // namespace

MatchLinks BuildTrainingScene() {
    ApplyLayerCollisionMatrix();
    RegisterCharacterTemplates();
    RegisterBotTemplate();
    // The training scene is the newcomer's: opened on its own (from the command line) it counts
    // as training all the same, reads the tables here and holds the player back until they are in,
    // as the boot scene would have.
    const bool direct = !GameData::instance;
    Object* readers = nullptr;
    if (direct) {
        engine::Log::Info(kTag, "training opened directly: reading the tables first");
        readers = Object::Create(names::kConfigReaders);
        AddBootServicesAndReaders(*readers);
    }
    GameData::IsNewPlayerHelp = true;

    BuildYard();
    Object* dummy = BuildDummy();
    Object* root = Object::Create(names::kTrainingScene);
    auto* training = root->AddComponent<NewPlayerHelpController>();
    // The yard's answers to its bodies and pieces, holding its parts as they are made below.
    auto side = std::make_shared<MatchSide>();
    training->side = side;
    side->parts.training = training;
    // A hit shakes the phone (a connected controller on the desktop).
    root->AddComponent<MobileAction>();
    // The lobby's choices play in the training yard too: the held ball, its size and count.
    const std::shared_ptr<MatchSetup> setup = TakeLobbyChoices();
    HandHeldBallTo(*Object::Create(names::kPrefabTemplatesObject, &root->transform())->AddComponent<PrefabTemplates>(), setup);
    auto* start = Object::Create(names::kStartGameObject, &root->transform())->AddComponent<StartGame>();
    start->matchSetup = setup;
    // The yard's roster is made through the bots too; it has none.
    side->bots = MakeMatchBots(*side);
    start->bots = side->bots.get();
    start->matchLinks = side->links();
    start->cameras = side->cameras();
    side->parts.start = start;
    Object* catches = Object::Create(names::kCatchManagerObject, &root->transform());
    side->parts.catches = catches->AddComponent<CatchManager>();
    auto* balls = catches->AddComponent<ThrowBallFactory>();
    balls->matchSetup = setup;
    side->parts.ballFactory = balls;
    BuildGuide(*dummy, *side);
    // The yard has no match, but its spawn area, its bootstrap and its boxes draw from one stream
    // of the setup's seed all the same; its bodies each draw from their own.
    HandMatchDraws(std::make_shared<engine::Random>(setup->seed));
    if (direct) {
        root->SetActive(false);
        readers->AddComponent<TrainingTableWait>()->root = root;
    }
    return side->links();
}

}  // namespace tumble
