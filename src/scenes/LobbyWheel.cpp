#include "scenes/LobbyWheel.h"

#include <cmath>
#include <memory>
#include <string>

#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "host/RewardSlots.h"
#include "lobby/ShopManager.h"
#include "records/ShopXMLloadManager.h"
#include "lobby/MainPlayAndStageController.h"
#include "rewards/LoadWeekAwardXML.h"
#include "rewards/LobbyStartOrder.h"
#include "rewards/TurnButtonTimerController.h"
#include "rewards/TurnPlaneController.h"
#include "rewards/TurnWeekAwardController.h"
#include "scenes/LobbyShop.h"
#include "scenes/LobbyUi.h"

namespace tumble {
namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;
using engine::ui::TextAnchor;

using lobbyui::kInk;
constexpr float kWheelSize = 720.0f;
constexpr float kSectorRadius = 230.0f;
constexpr int kWheelPixels = 256;
constexpr float kPi = 3.14159265f;
const Color kSectorColours[TurnWeekAwardController::kSectors] = {
    Color(1.0f, 0.45f, 0.42f), Color(1.0f, 0.80f, 0.15f), Color(0.33f, 0.75f, 0.42f),
    Color(0.30f, 0.58f, 0.98f), Color(0.70f, 0.45f, 0.95f), Color(0.98f, 0.62f, 0.18f)};

/// A centred label in the lobby's ink unless told otherwise.
engine::ui::Text* AddText(Object& parent, std::string name, Vector2 size, Vector2 position, int fontSize,
                          Color colour = kInk) {
    return lobbyui::AddText(parent, std::move(name), size, position, fontSize, TextAnchor::MiddleCenter, colour);
}
using lobbyui::AddButton;
using lobbyui::AddPanel;

/// The wheel's face: six coloured sectors with a rim. Sector k (from 1) is centred (k-1)·60°
/// counter-clockwise from the top, so a turn of -(60·k - 60)° brings it under the pointer.
std::shared_ptr<engine::Sprite> WheelSprite() {
    auto image = std::make_shared<engine::Image>(kWheelPixels, kWheelPixels, Color(0.0f, 0.0f, 0.0f, 0.0f));
    image->name = "wheel";
    const float half = kWheelPixels / 2.0f;
    for (int y = 0; y < kWheelPixels; ++y)
        for (int x = 0; x < kWheelPixels; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float up = -(static_cast<float>(y) + 0.5f - half) / half;  // image rows run downwards
            const float r = std::hypot(dx, up);
            if (r > 1.0f) continue;
            if (r > 0.93f) {
                image->SetPixel(x, y, Color(1.0f, 0.95f, 0.8f));
                continue;
            }
            // Counter-clockwise from the top, 0 to 360.
            float angle = std::atan2(-dx, up) * 180.0f / kPi;
            if (angle < 0.0f) angle += 360.0f;
            const int sector = static_cast<int>(std::floor((angle + 30.0f) / 60.0f)) % TurnWeekAwardController::kSectors;
            Color c = kSectorColours[sector];
            if (r < 0.16f) c = Color(1.0f, 0.97f, 0.9f);
            image->SetPixel(x, y, c);
        }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = image;
    sprite->name = "wheel";
    return sprite;
}

/// Soft light rays behind the wheel, turned slowly by the panel's decoration.
std::shared_ptr<engine::Sprite> RaysSprite() {
    constexpr int kPixels = 128;
    auto image = std::make_shared<engine::Image>(kPixels, kPixels, Color(0.0f, 0.0f, 0.0f, 0.0f));
    const float half = kPixels / 2.0f;
    for (int y = 0; y < kPixels; ++y)
        for (int x = 0; x < kPixels; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            const float r = std::hypot(dx, dy);
            if (r > 1.0f) continue;
            const float ray = std::cos(12.0f * std::atan2(dy, dx));
            if (ray < 0.3f) continue;
            image->SetPixel(x, y, Color(1.0f, 0.95f, 0.6f, 0.22f * (1.0f - r)));
        }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = image;
    sprite->name = "rays";
    return sprite;
}

void BuildBurst(Object& root, Color colour, Color colour2) {
    Object* burst = Object::Create("Burst", &root.transform());
    auto* ps = burst->AddComponent<engine::ParticleSystem>();
    ps->loop = false;
    ps->playOnAwake = false;
    ps->duration = 0.3f;
    ps->rateOverTime = 0.0f;
    ps->bursts = {engine::ParticleBurst{0.0f, 30}};
    ps->shape = engine::ParticleShape::Sphere;
    ps->shapeRadius = 0.3f;
    ps->startSpeed = {2.0f, 5.0f};
    ps->startSize = {0.15f, 0.35f};
    ps->startLifetime = {0.6f, 1.0f};
    ps->startColor = colour;
    ps->startColor2 = colour2;
    ps->gravityModifier = 0.6f;
    ps->endColorMultiplier = Color(1.0f, 1.0f, 1.0f, 0.0f);
    ps->stopAction = engine::ParticleStopAction::Destroy;
}

/// Waits for the tables a directly opened menu reads, then opens the wheel.
/// Shows its object's picture only while its text has something to say (the count-down is
/// emptied once the wheel may be spun again).
class BandUnderText : public engine::Component {
public:
    engine::Handle<engine::ui::Text> text;
    void LateUpdate() override {
        const engine::ui::Text* t = text.Get();
        if (auto* image = GetComponent<engine::ui::Image>()) image->SetEnabled(t && !t->text().empty());
    }
};

class OpenWheelLater : public engine::Component {
public:
    void Update() override {
        if (done_ || LoadWeekAwardXML::WeekAwardList.empty() || ShopXMLloadManager::shopitemlist.empty()) return;
        done_ = true;
        RegisterShopIcons();
        if (ShopManager* hub = ShopManager::Instance.Get()) hub->OpenWeekAwardPanel();
    }

private:
    bool done_ = false;
};

/// The scene's start order. While the scene is being built its components have not woken yet,
/// so the order is found by its object's name rather than through its Instance.
}  // namespace

void RegisterWheelEffects() {
    if (engine::Assets::HasTemplate(names::kGoldSystemMCTemplate)) return;
    engine::Assets::RegisterTemplate(names::kGoldSystemMCTemplate, [](Object& root) {
        BuildBurst(root, Color(1.0f, 0.85f, 0.1f), Color(1.0f, 0.95f, 0.5f));
    });
    engine::Assets::RegisterTemplate(names::kStrengthSystemMCTemplate, [](Object& root) {
        BuildBurst(root, Color(0.35f, 0.9f, 0.4f), Color(0.7f, 1.0f, 0.6f));
    });
    engine::Assets::RegisterTemplate(names::kCandySystemMCTemplate, [](Object& root) {
        BuildBurst(root, Color(1.0f, 0.4f, 0.7f), Color(1.0f, 0.75f, 0.9f));
    });
}

void BuildLobbyWheel(Object& canvas, ShopManager& hub) {
    RegisterWheelEffects();

    // The lobby's wheel button, with its count-down underneath; shown while spins are left.
    // Drawn first, beneath every panel.
    auto* open = AddButton(canvas, names::kTurnWeekButton, {180.0f, 90.0f}, {445.0f, 690.0f}, Color(1.0f, 0.80f, 0.15f),
                           "转盘");
    open->object().transform().SetSiblingIndex(0);
    // The count-down stands inside the button, on a dark band under the raised label: below the
    // button it was small and half under the shop button, and its red and white blink needs a
    // dark ground to be read.
    if (engine::Transform* label = open->object().transform().Find("Label")) {
        label->object().GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({0.0f, 16.0f});
        label->object().GetComponent<engine::ui::RectTransform>()->SetSizeDelta({180.0f, 50.0f});
        if (auto* text = label->object().GetComponent<engine::ui::Text>()) {
            text->fontSize = 38;
            text->resizeTextForBestFit = true;
            text->resizeTextMinSize = 24;
        }
    }
    Object* band = AddPanel(open->object(), "CoolDownBand", {168.0f, 38.0f}, {0.0f, -23.0f}, kInk, false);
    engine::ui::Text* countdown = AddText(*band, "CoolDown", {168.0f, 38.0f}, {0.0f, 0.0f}, 32, Color::White());
    band->AddComponent<BandUnderText>()->text = countdown;
    auto* timer = open->object().AddComponent<TurnButtonTimerController>();
    timer->turncooldown = countdown;
    timer->TurnAwardButton = open;
    // The button takes the click even while closed: a closed one blinks its count-down.
    engine::Handle<TurnButtonTimerController> timerHandle(timer);
    open->onClick.AddListener([timerHandle] {
        RegisterShopIcons();
        if (TurnButtonTimerController* t = timerHandle.Get()) t->OpenTurnAwardPanel();
    });
    hub.TurnWeekButton = &open->object();
    engine::Handle<ShopManager> hubHandle(&hub);
    if (LobbyStartOrder* order = LobbyStartOrder::InScene())
        order->Add(LobbyStartStep::SignInAndWheel, [timerHandle, hubHandle] {
            if (ShopManager* h = hubHandle.Get()) h->SetTurnWeekButton();
            if (TurnButtonTimerController* t = timerHandle.Get()) t->RunStart();
        });

    Object* panel = AddPanel(canvas, names::kWeekAwardPanel, {1000.0f, 1400.0f}, {0.0f, -60.0f}, Color(0.36f, 0.2f, 0.55f));
    panel->SetActive(false);
    auto* wheel = panel->AddComponent<TurnWeekAwardController>();
    RewardSlots::On(hub.object())
        .Set(TurnWeekAwardController::kSpinSlot, *wheel, [](TurnWeekAwardController& c) { c.playRewardVideoAD(); });
    AddText(*panel, "Title", {700.0f, 110.0f}, {0.0f, 610.0f}, 72, Color::White())->SetText("幸运转盘");

    Object* plane = AddPanel(*panel, "TurnPlane", {900.0f, 900.0f}, {0.0f, 110.0f}, Color::White(), false);
    plane->GetComponent<engine::ui::Image>()->SetSprite(*RaysSprite());
    plane->AddComponent<TurnPlaneController>();
    Object* face = AddPanel(*panel, names::kWeekAwardWheel, {kWheelSize, kWheelSize}, {0.0f, 110.0f}, Color::White(), false);
    face->GetComponent<engine::ui::Image>()->SetSprite(*WheelSprite());
    for (int k = 0; k < TurnWeekAwardController::kSectors; ++k) {
        const float angle = 60.0f * static_cast<float>(k);
        const float rad = angle * kPi / 180.0f;
        Object* sector = AddPanel(*face, "Sector" + std::to_string(k + 1), {120.0f, 120.0f},
                                  {-kSectorRadius * std::sin(rad), kSectorRadius * std::cos(rad)}, Color::White(), false);
        sector->transform().SetLocalEulerAngles({0.0f, 0.0f, angle});
        AddText(*sector, "Number", {60.0f, 40.0f}, {0.0f, 88.0f}, 28)->SetText(std::to_string(k + 1));
        AddText(*sector, "Amount", {160.0f, 44.0f}, {0.0f, -82.0f}, 34, Color::White());
    }
    wheel->awardBg = face;
    // The pointer over the top of the wheel.
    Object* pointer = AddPanel(*panel, "Pointer", {44.0f, 44.0f}, {0.0f, 130.0f + kWheelSize / 2.0f},
                               Color(1.0f, 0.3f, 0.3f), false);
    pointer->transform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});

    engine::Handle<TurnWeekAwardController> wheelHandle(wheel);
    auto* spin = AddButton(*panel, names::kWeekAwardSpinButton, {420.0f, 120.0f}, {0.0f, -450.0f},
                           Color(1.0f, 0.80f, 0.15f), "看视频抽奖");
    spin->onClick.AddListener([wheelHandle] {
        if (TurnWeekAwardController* w = wheelHandle.Get()) w->SetAwardTurnToStay();
    });
    wheel->ADawardButton = spin;
    AddText(*panel, "Spins", {600.0f, 50.0f}, {0.0f, -550.0f}, 34, Color::White())->SetText("每天可抽奖数次");
    auto* close = AddButton(*panel, names::kWeekAwardCloseButton, {90.0f, 90.0f}, {440.0f, 630.0f},
                            Color(1.0f, 0.45f, 0.42f), "X");
    close->onClick.AddListener([wheelHandle] {
        if (TurnWeekAwardController* w = wheelHandle.Get()) w->CloseWeekAwardPanel();
    });

    // The result panel: 0 its title, 1 the prize picture, 2 the collect button, 3 a glow, 4 the text.
    Object* result = AddPanel(*panel, names::kWeekAwardResult, {700.0f, 640.0f}, {0.0f, 60.0f}, Color(1.0f, 0.97f, 0.9f));
    AddText(*result, "Title", {600.0f, 90.0f}, {0.0f, 240.0f}, 60)->SetText("恭喜获得");
    AddPanel(*result, "Picture", {200.0f, 200.0f}, {0.0f, 70.0f}, Color::White(), false);
    auto* collect = AddButton(*result, "Collect", {300.0f, 110.0f}, {0.0f, -220.0f}, Color(0.33f, 0.75f, 0.42f), "收下");
    collect->onClick.AddListener([wheelHandle] {
        if (TurnWeekAwardController* w = wheelHandle.Get()) w->CloseOverTurnPanel();
    });
    AddPanel(*result, "Glow", {700.0f, 8.0f}, {0.0f, -130.0f}, Color(1.0f, 0.84f, 0.25f), false);
    AddText(*result, "Text", {660.0f, 70.0f}, {0.0f, -80.0f}, 44);
    result->SetActive(false);
    wheel->OverTurn = result;
    lobbyui::DeclareKeys(*panel, spin, close);
    lobbyui::DeclareKeys(*result, collect, collect);
    wheel->mainTurnButton = &open->object();
    // A trial prize shows on the menu's figure or stand at once.
    wheel->onTrialEquipped = [](int kind) {
        if (MainPlayAndStageController* preview = MainPlayAndStageController::instance.Get()) {
            if (kind == 1) preview->SetStagemode();
            if (kind == 2) preview->SetPlaymode();
        }
    };
    hub.weekAwardPanel = panel;
}

void OpenLobbyWheelWhenReady() { Object::Create("OpenWheel")->AddComponent<OpenWheelLater>(); }

}  // namespace tumble
