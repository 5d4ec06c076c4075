#include "scenes/MenuScene.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/AssetName.h"
#include "core/DebugBuild.h"
#include "core/GameModel.h"
#include "core/LanguageAutoSet.h"
#include "core/LoadGameModeXML.h"
#include "core/MedalPlaque.h"
#include "core/Names.h"
#include "core/SlerpMove.h"
#include "core/SenceReslutionController.h"
#include "core/StayController.h"
#include "engine/Assets.h"
#include "engine/Color.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelKeys.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "host/HostContract.h"
#include "lobby/PassItem.h"
#include "lobby/ScrollViewController.h"
#include "records/LoadPlayerLevelXML.h"
#include "rewards/LoadSevenDays.h"
#include "rewards/LoadWeekAwardXML.h"
#include "rewards/LobbyStartOrder.h"
#include "lobby/BalanceLabel.h"
#include "records/LoadStageAndBallXML.h"
#include "lobby/MoveUIPanel.h"
#include "lobby/ShopManager.h"
#include "lobby/StageAndBallController.h"
#include "records/ShopXMLloadManager.h"
#include "records/TranslateStatisticalDataInfoLoader.h"
#include "lobby/MainSceneController.h"
#include "match/HudTemplates.h"
#include "match/MainUIInputController.h"
#include "match/MenuSettingView.h"
#include "match/SettingsDialog.h"
#include "scenes/LobbyAdCover.h"
#include "scenes/LobbyFreeCandy.h"
#include "scenes/LobbyGold.h"
#include "scenes/LobbyMedals.h"
#include "scenes/LobbyMissions.h"
#include "scenes/LobbyShare.h"
#include "scenes/LobbyShop.h"
#include "scenes/LobbyStrength.h"
#include "scenes/LobbySignIn.h"
#include "scenes/LobbyUi.h"
#include "scenes/LobbyWheel.h"
#include "scenes/MenuPreview.h"
#include "scenes/Scenes.h"
#include "scenes/StageHooks.h"

namespace tumble {
namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;
using engine::ui::TextAnchor;

constexpr int kModeCount = GameModel::kRandomMode;
/// The text ids of the texts the menu sets while it runs.
constexpr int kRandomTipText = 14507;
/// Bright card colours, one per mode.
const Color kModeColours[kModeCount] = {Color(1.0f, 0.45f, 0.42f), Color(0.33f, 0.75f, 0.42f),
                                        Color(0.30f, 0.58f, 0.98f), Color(0.98f, 0.62f, 0.18f),
                                        Color(0.70f, 0.45f, 0.95f)};
using lobbyui::kInk;

/// The menu's labels take taps as the panels under them do; mode names, tips and the player's
/// own name are shown as they are, never as markup.
engine::ui::Text* AddText(Object& parent, std::string name, Vector2 size, Vector2 position, int fontSize,
                          TextAnchor alignment, Color colour = kInk) {
    return lobbyui::AddText(parent, std::move(name), size, position, fontSize, alignment, colour, true);
}
using lobbyui::AddButton;
using lobbyui::AddPanel;

/// The first line of a mode's start tip (the table writes its line breaks as backslash-n).
std::string FirstTipLine(int mode) {
    const GameModeItem* row = LoadGameModeXML::GetGameModeItem(mode);
    if (!row) return {};
    const size_t cut = row->tip.find("\\n");
    return cut == std::string::npos ? row->tip : row->tip.substr(0, cut);
}

/// Fills the mode cards' lines from the mode table once it is there (a menu opened directly
/// reads the table itself).
class MenuTexts : public engine::Component {
public:
    engine::Handle<engine::ui::Text> tips[kModeCount];

    void Update() override {
        if (filled_ || LoadGameModeXML::AllGameMode.empty()) return;
        filled_ = true;
        for (int mode = 1; mode <= 4; ++mode)
            if (engine::ui::Text* t = tips[mode - 1].Get()) t->SetText(FirstTipLine(mode));
        if (engine::ui::Text* t = tips[4].Get())
            t->SetText(LanguageAutoSet::GetLang(kRandomTipText, "在生存模式和炮塔模式中随机挑选"));
    }

private:
    bool filled_ = false;
};

/// Shows a mode's lock wherever the mode is offered (its card, its chooser entry) by the rule that
/// refuses to start it, so the two can never disagree; a card's lock also names the medal that
/// opens the mode.
class ModeLockView : public engine::Component {
public:
    int mode = 0;
    engine::Handle<Object> cover;
    engine::Handle<engine::ui::Text> medalName;
    /// The random choice's lock shows the tower mode's medal picture under the name: the hub
    /// paints the locks of the modes with a medal of their own.
    engine::Handle<engine::ui::Image> medalPicture;
    /// A chooser entry's "locked" tag shows exactly while the mode is locked (the hub swaps it
    /// only at the first unlock, and every lobby is built with it shown). The random choice has
    /// no first unlock of its own: its new-mode marker shows once it opens.
    engine::Handle<Object> lockedTag;
    engine::Handle<Object> newMarker;

    void OnEnable() override { Refresh(); }
    void LateUpdate() override { Refresh(); }

private:
    void Refresh() {
        // Until the mode table is read the lock stays as it was built.
        const auto& modes = LoadGameModeXML::AllGameMode;
        Object* shown = cover.Get();
        if (modes.empty() || !shown) return;
        const bool locked = ShopManager::IsModeLocked(mode);
        const bool opened = shown->activeSelf() && !locked;
        if (shown->activeSelf() != locked) shown->SetActive(locked);
        if (Object* tag = lockedTag.Get()) tag->SetActive(locked);
        if (Object* marker = newMarker.Get(); marker && (locked || opened)) marker->SetActive(!locked);
        engine::ui::Text* name = medalName.Get();
        // The random choice opens with the tower mode, so its card names the tower's medal.
        if (!locked || !name) return;
        const MadelLevelItem* medal = ShopManager::ModeOpeningMedal(mode);
        if (medal && name->text() != medal->ShownName()) name->SetText(medal->ShownName());
        engine::ui::Image* picture = medalPicture.Get();
        if (!medal || !picture || shownPicture_ == medal->iconpath || !IsPlainAssetName(medal->iconpath)) return;
        shownPicture_ = medal->iconpath;
        if (auto sprite = engine::Assets::Load<engine::Sprite>(names::kMedalPictureFolder + medal->iconpath))
            picture->SetSprite(*sprite);
    }

    std::string shownPicture_;
};

/// A mode card's lock: a shade over the card with the "locked" tag and the medal that opens it.
/// It takes no taps: the card's own click says why nothing starts.
void BuildCardLock(Object& card, int mode) {
    Object* cover = AddPanel(card, names::kModeLock, {940.0f, 125.0f}, {0.0f, 0.0f}, Color(0.15f, 0.1f, 0.25f, 0.55f));
    cover->GetComponent<engine::ui::Image>()->raycastTarget = false;
    engine::ui::Text* tag =
        AddText(*cover, "Locked", {220.0f, 56.0f}, {340.0f, 24.0f}, 36, TextAnchor::MiddleCenter, Color::White());
    tag->SetText("未解锁");
    tag->raycastTarget = false;
    engine::ui::Text* medal =
        AddText(*cover, "Medal", {220.0f, 46.0f}, {340.0f, -30.0f}, 30, TextAnchor::MiddleCenter, Color(1.0f, 0.85f, 0.3f));
    medal->raycastTarget = false;
    medal->resizeTextForBestFit = true;
    medal->resizeTextMinSize = 18;
    cover->SetActive(false);
    auto* view = card.AddComponent<ModeLockView>();
    view->mode = mode;
    view->cover = cover;
    view->medalName = medal;
}

/// The mode chooser's keys: Escape closes it, Return takes the mode the mode button shows (the
/// first mode while none is chosen, or while the chosen one is locked again) and closes it.
class ChooserKeys : public engine::Component {
public:
    engine::Handle<Object> entries[kModeCount];

    void OnEnable() override {
        auto* keys = object().GetComponent<engine::ui::PanelKeys>();
        if (!keys) return;
        const int chosen = ScrollViewController::lastGameModel;
        const int mode = chosen >= 1 && chosen <= kModeCount && !ShopManager::IsModeLocked(chosen) ? chosen : 1;
        Object* entry = entries[mode - 1].Get();
        keys->main = entry ? entry->GetComponent<engine::ui::Button>() : nullptr;
    }
};

/// The statistics overlay, its button and, on the overlay, the medal-level field.
void BuildDataPanel(Object& canvas, MainSceneController* scene) {
    Object* panel = AddPanel(canvas, names::kDataPanel, {1000.0f, 1600.0f}, {0.0f, -20.0f}, Color::White());
    // The statistics in two columns, the first one the overlay's first text.
    AddText(*panel, "Text", {470.0f, 1400.0f}, {-240.0f, -20.0f}, 34, TextAnchor::UpperLeft)->raycastTarget = false;
    AddText(*panel, "Text2", {470.0f, 1400.0f}, {250.0f, -20.0f}, 34, TextAnchor::UpperLeft)->raycastTarget = false;
    AddText(*panel, "Title", {600.0f, 90.0f}, {0.0f, 735.0f}, 56, TextAnchor::MiddleCenter)->SetText("统计");
    auto* close = AddButton(*panel, names::kCloseButton, {200.0f, 90.0f}, {380.0f, 735.0f},
                            Color(0.92f, 0.9f, 0.97f));
    AddText(close->object(), "Label", {190.0f, 84.0f}, {0.0f, 0.0f}, 44, TextAnchor::MiddleCenter)->SetText("关闭");
    close->onClick.AddListener([scene] { scene->ChangeDataPanel(); });
    lobbyui::DeclareKeys(*panel, nullptr, close);
    panel->SetActive(false);
    scene->datapanel = panel;
    auto* button = AddButton(canvas, names::kDataPanelButton, {220.0f, 76.0f}, {0.0f, -900.0f}, Color::White());
    AddText(button->object(), "Label", {200.0f, 70.0f}, {0.0f, 0.0f}, 38, TextAnchor::MiddleCenter)->SetText("统计");
    button->onClick.AddListener([scene] { scene->ChangeDataPanel(); });
    if constexpr (!kDebugTools) return;

    Object* medal = AddPanel(*panel, names::kMedalField, {400.0f, 64.0f}, {0.0f, -752.0f}, Color(0.92f, 0.9f, 0.97f));
    auto* medalField = medal->AddComponent<engine::ui::InputField>();
    medalField->textComponent =
        AddText(*medal, "Text", {380.0f, 60.0f}, {0.0f, 0.0f}, 30, TextAnchor::MiddleLeft);
    engine::ui::Text* hint =
        AddText(*medal, "Placeholder", {380.0f, 60.0f}, {0.0f, 0.0f}, 30, TextAnchor::MiddleLeft, Color(0.55f, 0.5f, 0.65f));
    hint->SetText("勋章等级");
    medalField->placeholder = hint;
    medalField->onEndEdit.AddListener([scene](const std::string& text) { scene->Input_End(text); });
}

/// A mode entry's lock cover (child 0: the medal picture with the medal's name), the "locked"
/// tag (child 1) and the new-mode marker (child 2). The first mode is never locked.
void BuildModeLock(Object& entry, int mode) {
    Object* cover = AddPanel(entry, names::kModeLock, {880.0f, 190.0f}, {0.0f, 0.0f}, Color(0.25f, 0.22f, 0.32f, 0.6f));
    // The cover takes the taps a locked mode would get, and says why nothing starts.
    cover->AddComponent<engine::ui::Button>()->onClick.AddListener([mode] {
        if (ShopManager* hub = ShopManager::Instance.Get()) hub->ShowModeLockedTip(mode);
    });
    constexpr Vector2 kMedal{220.0f, 70.0f};
    Object* medal = AddPanel(*cover, "Medal", kMedal, {310.0f, -40.0f}, Color::White());
    medal->GetComponent<engine::ui::Image>()->raycastTarget = false;
    engine::ui::Text* medalName =
        AddText(*medal, "Name", MedalNameBox(kMedal), {0.0f, 0.0f}, 34, TextAnchor::MiddleCenter, kInk);
    medalName->raycastTarget = false;
    medalName->resizeTextForBestFit = true;
    medalName->resizeTextMinSize = 20;
    cover->SetActive(mode != 1);
    engine::ui::Text* tag = AddText(entry, "Locked", {220.0f, 60.0f}, {310.0f, 45.0f}, 34, TextAnchor::MiddleCenter,
                                    Color::White());
    tag->SetText("未解锁");
    tag->object().SetActive(mode >= 2 && mode <= 4);
    // The new-mode marker is the lobby's red dot, as on every badge that asks for a look.
    Object* marker = &lobbyui::ShowPicture(*AddPanel(entry, "Marker", {40.0f, 40.0f}, {400.0f, 60.0f}, Color(1.0f, 0.2f, 0.2f)),
                                           names::kDotSprite);
    // Modes 2 to 4 show their marker from their first unlock on.
    marker->SetActive(mode == 1 || mode == kModeCount);
}

/// Binds a label to a balance.
void ShowsBalance(engine::ui::Text& label, Currency currency) {
    label.object().AddComponent<BalanceLabel>()->currency = currency;
}

/// A balance pill: its name and, in the child "Num", the balance of `currency`.
engine::ui::Text* AddBalance(Object& canvas, const char* name, const char* title, Currency currency, float y,
                             Color colour) {
    Object* pill = AddPanel(canvas, name, {300.0f, 70.0f}, {-370.0f, y}, Color::White());
    AddText(*pill, "Title", {110.0f, 64.0f}, {-85.0f, 0.0f}, 34, TextAnchor::MiddleCenter, colour)->SetText(title);
    engine::ui::Text* num = AddText(*pill, "Num", {170.0f, 64.0f}, {55.0f, 0.0f}, 40, TextAnchor::MiddleRight);
    num->SetText("0");
    ShowsBalance(*num, currency);
    return num;
}

/// The size-upgrade panel: the ball's size, the dial, the ball pips, the price and the button.
StageAndBallController* BuildSizeUpgradePanel(Object& canvas, ShopManager& hub) {
    Object* panel = AddPanel(canvas, names::kSizeUpgradePanel, {1000.0f, 1500.0f}, {0.0f, 0.0f}, Color(0.97f, 0.96f, 1.0f));
    auto* sizes = panel->AddComponent<StageAndBallController>();
    AddText(*panel, "Title", {500.0f, 100.0f}, {0.0f, 520.0f}, 64, TextAnchor::MiddleCenter)->SetText("变大");
    // The balance says what it counts, as the lobby's own balances do.
    AddText(*panel, "GoldTitle", {200.0f, 56.0f}, {350.0f, 582.0f}, 32, TextAnchor::MiddleRight, Color(0.85f, 0.6f, 0.05f))
        ->SetText("金币");
    engine::ui::Text* after = AddText(*panel, "Gold", {300.0f, 70.0f}, {300.0f, 520.0f}, 38, TextAnchor::MiddleRight,
                                      Color(0.85f, 0.6f, 0.05f));
    ShowsBalance(*after, Currency::Gold);
    sizes->gold_text = after;

    Object* frame = engine::ui::CreateUiObject("stageimage1", &panel->transform(), {420.0f, 420.0f}, {-200.0f, 230.0f});
    // The ball and its size pips are round, in the ball's orange.
    lobbyui::ShowPicture(*AddPanel(*frame, "Ball", {200.0f, 200.0f}, {0.0f, 0.0f}, Color(1.0f, 0.55f, 0.2f), false),
                         names::kDotSprite);
    AddText(*frame, "Percent", {300.0f, 80.0f}, {0.0f, -240.0f}, 56, TextAnchor::MiddleCenter);
    sizes->stageimage1 = frame;

    // The dial: a base and a pointer that turns from 90 degrees (normal size) to -90 (double).
    AddPanel(*panel, "Dial", {320.0f, 14.0f}, {230.0f, 120.0f}, Color(0.75f, 0.72f, 0.82f))
        ->GetComponent<engine::ui::Image>()->raycastTarget = false;
    Object* pointer = engine::ui::CreateUiObject("scalePointer", &panel->transform(), {10.0f, 10.0f}, {230.0f, 120.0f});
    AddPanel(*pointer, "Needle", {14.0f, 150.0f}, {0.0f, 75.0f}, Color(0.9f, 0.2f, 0.25f))
        ->GetComponent<engine::ui::Image>()->raycastTarget = false;
    sizes->scalePointer = pointer;

    Object* pips = engine::ui::CreateUiObject("StageBallMax", &panel->transform(), {400.0f, 60.0f}, {0.0f, -100.0f});
    for (int i = 0; i < 5; ++i)
        lobbyui::ShowPicture(*AddPanel(*pips, "Pip" + std::to_string(i + 1), {50.0f, 50.0f},
                                       {-140.0f + 70.0f * static_cast<float>(i), 0.0f}, Color(1.0f, 0.55f, 0.2f), false),
                             names::kDotSprite);
    sizes->StageBallMax = pips;

    AddText(*panel, "PriceTitle", {200.0f, 70.0f}, {-135.0f, -210.0f}, 40, TextAnchor::MiddleRight)->SetText("价格");
    Object* priceBand = AddPanel(*panel, "Price", {220.0f, 70.0f}, {90.0f, -210.0f}, Color(1.0f, 0.93f, 0.70f));
    sizes->lefttext = AddText(*priceBand, "Text", {200.0f, 64.0f}, {0.0f, 0.0f}, 40, TextAnchor::MiddleCenter, kInk);

    auto* buy = AddButton(*panel, names::kSizeUpgradeBuy, {720.0f, 130.0f}, {0.0f, -360.0f}, Color(1.0f, 0.80f, 0.15f));
    // The label is centred on the button; the panel moves it beside the medal while that shows.
    AddText(buy->object(), "Label", {680.0f, 120.0f}, {0.0f, 0.0f}, 46, TextAnchor::MiddleCenter)->raycastTarget = false;
    constexpr Vector2 kMedal{220.0f, 90.0f};
    Object* need = AddPanel(buy->object(), "Medal", kMedal, {-240.0f, 0.0f}, Color::White());
    need->GetComponent<engine::ui::Image>()->raycastTarget = false;
    engine::ui::Text* needName = AddText(*need, "Name", MedalNameBox(kMedal), {0.0f, 0.0f}, 36, TextAnchor::MiddleCenter);
    needName->raycastTarget = false;
    needName->resizeTextForBestFit = true;
    need->SetActive(false);
    sizes->leftbutton = buy;
    buy->onClick.AddListener([sizes] { sizes->SetNextLevelStage(); });

    auto* close = AddButton(*panel, names::kSizeUpgradeClose, {260.0f, 100.0f}, {0.0f, -520.0f}, Color(0.92f, 0.9f, 0.97f));
    AddText(close->object(), "Label", {240.0f, 90.0f}, {0.0f, 0.0f}, 46, TextAnchor::MiddleCenter)->SetText("返回");
    // Its way back opens the shop, which needs its pictures as the shop button's road does.
    close->onClick.AddListener([&hub] {
        PrepareShop(hub);
        hub.closeStageAndBallPanel();
    });
    lobbyui::DeclareKeys(*panel, buy, close);
    panel->SetActive(false);
    hub.StageAndBallPanel = panel;
    return sizes;
}

/// The hub's buttons in the lobby: the balances, the shop and size-upgrade buttons.
void BuildLobbyButtons(Object& canvas, ShopManager& hub) {
    hub.My_Gold = AddBalance(canvas, names::kGoldBalance, "金币", Currency::Gold, 580.0f, Color(0.85f, 0.6f, 0.05f));
    hub.My_Candy = AddBalance(canvas, names::kCandyBalance, "糖果", Currency::Candy, 490.0f, Color(0.9f, 0.35f, 0.6f));

    // The shop button: child 1 is the badge for new items.
    auto* shopButton = AddButton(canvas, names::kOpenShopButton, {220.0f, 90.0f}, {390.0f, 580.0f}, Color::White());
    AddText(shopButton->object(), "Label", {200.0f, 80.0f}, {0.0f, 0.0f}, 44, TextAnchor::MiddleCenter)->SetText("商店");
    Object* shopBadge = &lobbyui::ShowPicture(
        *AddPanel(shopButton->object(), "Badge", {30.0f, 30.0f}, {95.0f, 35.0f}, Color(1.0f, 0.2f, 0.2f)), names::kDotSprite);
    shopBadge->GetComponent<engine::ui::Image>()->raycastTarget = false;
    shopBadge->SetActive(false);
    hub.OpenShopButton = &shopButton->object();
    shopButton->onClick.AddListener([&hub] { hub.OpenShopPanel(); });

    // The size-upgrade button with its red dot.
    auto* upgrade = AddButton(canvas, names::kSizeUpgradeButton, {220.0f, 90.0f}, {390.0f, 480.0f}, Color(1.0f, 0.80f, 0.15f));
    AddText(upgrade->object(), "Label", {200.0f, 80.0f}, {0.0f, 0.0f}, 44, TextAnchor::MiddleCenter)->SetText("变大");
    Object* red = &lobbyui::ShowPicture(
        *AddPanel(upgrade->object(), "RedDot", {30.0f, 30.0f}, {95.0f, 35.0f}, Color(1.0f, 0.2f, 0.2f)), names::kDotSprite);
    red->GetComponent<engine::ui::Image>()->raycastTarget = false;
    red->SetActive(false);
    upgrade->object().AddComponent<CheakBallUpButtionController>()->redButton = red;
    upgrade->onClick.AddListener([&hub] { hub.openStageAndBallPanel(); });
}

/// The shop and size-upgrade panels, above the rest of the lobby.
void BuildLobbyPanels(Object& canvas, ShopManager& hub) {
    // The shop panel is the shop's own (BuildLobbyShop); the hub shows and hides it.
    BuildSizeUpgradePanel(canvas, hub);
}

/// The lobby's panels and overlays, back to front. Each builder adds its button and its panel
/// side by side, so widgets built later would lie over panels built earlier; every shown panel
/// has to be the top of what the player sees and clicks where it lies.
constexpr const char* kPanelsBackToFront[] = {
    names::kChooseGameModePanel, names::kMissonView,       names::kDataPanel,
    names::kShopLayout,          names::kSizeUpgradePanel, names::kShopChoosePanel,
    names::kStrengthTips,        names::kBuyStrengthPanel, names::kAwardPanel,
    names::kOnlineGoldClaimPanel, names::kOfflineGoldPanel, names::kBuyGoldPanel,
    names::kSevenDaysPanel,      names::kWeekAwardPanel,   names::kLevelAwardPanel,
    names::kRankPanel,           host::kSharePanelObject,  names::kQuitePanel,
};

Object* ChildNamed(Object& parent, std::string_view name) {
    for (engine::Transform* child : parent.transform().children())
        if (child->object().name() == name) return &child->object();
    return nullptr;
}

/// Moves the panels to the end of the canvas in their stacking order: the settings dialog over
/// the lobby's panels (it opens from the top bar whatever is shown), the tip line over all,
/// since a panel's refusals ("not enough gold") are told there.
void RaisePanels(Object& canvas, Object* settings) {
    for (const char* name : kPanelsBackToFront) {
        if (Object* panel = ChildNamed(canvas, name)) panel->transform().SetAsLastSibling();
        else engine::Log::Warn("MenuScene", std::string("no lobby panel ") + name + " to raise");
    }
    if (settings) settings->transform().SetAsLastSibling();
    if (Object* tip = ChildNamed(canvas, names::kLobbyTip)) tip->transform().SetAsLastSibling();
}

}  // namespace

namespace {

/// From the globe's centre to the walking figure's centre: the globe's radius and half a figure.
constexpr float kGlobeWalkRadius = 57.0f;

/// Keeps a flat figure square to the screen whichever way its parent turns.
class FacesTheScreen : public engine::Component {
public:
    void LateUpdate() override { transform().SetRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f)); }
};

/// Marker objects on a circle around the globe's centre, under one parent (they turn with it).
Object* GlobeMarkers(Object& earth, const char* name, std::initializer_list<float> degrees) {
    Object* parent = engine::ui::CreateUiObject(name, &earth.transform(), {0.0f, 0.0f});
    int i = 0;
    for (float d : degrees) {
        const float a = d * engine::Mathf::Deg2Rad;
        engine::ui::CreateUiObject("p" + std::to_string(i++), &parent->transform(), {0.0f, 0.0f},
                                   Vector2(std::cos(a), std::sin(a)) * kGlobeWalkRadius);
    }
    return parent;
}

/// The little figure that walks over the turning globe, from a start point to an end point and
/// then on to random waypoints.
void BuildGlobeWalker(Object& menuPanel, Object& earth) {
    Object* walker = engine::ui::CreateUiObject(names::kGlobeWalker, &menuPanel.transform(), {0.0f, 0.0f});
    // The walker turns to face where it goes; its flat figure keeps facing us.
    Object* figure = AddPanel(*walker, "Figure", {22.0f, 22.0f}, {0.0f, 0.0f}, Color(1.0f, 0.85f, 0.2f));
    figure->GetComponent<engine::ui::Image>()->raycastTarget = false;
    figure->AddComponent<FacesTheScreen>();
    auto* move = walker->AddComponent<SlerpMove>();
    move->earthPos = &earth;
    move->startPositions = GlobeMarkers(earth, "startPositions", {70.0f, 90.0f, 110.0f});
    move->endPositions = GlobeMarkers(earth, "endPositions", {-20.0f, 0.0f, 20.0f});
    move->walk = GlobeMarkers(earth, "walk", {0.0f, 60.0f, 120.0f, 180.0f, 240.0f, 300.0f});
}

}  // namespace

void BuildMenuScene() {
    // A menu opened directly (--scene 1) reads what its chooser and its preview need. The
    // statistics labels' reader belongs to its scene, so every menu has its own.
    Object* readers = Object::Create(names::kConfigReaders);
    if (LoadGameModeXML::AllGameMode.empty()) readers->AddComponent<LoadGameModeXML>();
    if (LoadPlayerLevelXML::madelList.empty()) readers->AddComponent<LoadPlayerLevelXML>();
    if (ShopXMLloadManager::shopitemlist.empty()) readers->AddComponent<ShopXMLloadManager>();
    if (LoadStageAndBallXML::ballList1.empty()) readers->AddComponent<LoadStageAndBallXML>();
    readers->AddComponent<TranslateStatisticalDataInfoLoader>();
    if (LoadSevenDays::SevenDaysList.empty()) readers->AddComponent<LoadSevenDays>();
    if (LoadWeekAwardXML::WeekAwardList.empty()) readers->AddComponent<LoadWeekAwardXML>();

    Object* camera = Object::Create(names::kMainCamera);
    camera->SetTag("MainCamera");
    auto* cam = camera->AddComponent<engine::Camera>();
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.55f, 0.85f, 1.0f);
    // It only clears the sky: the preview camera draws the figure into its band.
    cam->cullingMask = 0;
    camera->AddComponent<SenceReslutionController>();
    BuildMenuPreview();
    RegisterHudTemplates();
    auto* sceneController = Object::Create(names::kMainSceneController)->AddComponent<MainSceneController>();

    // The music holder: the first menu's copy lives on with its "autoStay" child.
    Object* stay = Object::Create(names::kStayHolder);
    Object::Create(names::kAutoStay, &stay->transform());
    stay->AddComponent<StayController>();

    // The lobby's start-up steps register here as their panels are built; they run in their
    // fixed order once everything has started.
    Object::Create(names::kLobbyStartOrder)->AddComponent<LobbyStartOrder>();

    Object* canvas = engine::ui::CreateCanvas(names::kCanvas);
    auto* texts = canvas->AddComponent<MenuTexts>();

    // The title stands between the name field and the row of the settings and missions buttons.
    AddText(*canvas, "Title", {1000.0f, 120.0f}, {0.0f, 790.0f}, 96, TextAnchor::MiddleCenter, Color::White())
        ->SetText("Tumble Party");
    // The lobby hub: its balances and buttons sit under every panel of the lobby.
    auto* shopManager = Object::Create(names::kLobbyHub)->AddComponent<ShopManager>();
    BuildLobbyButtons(*canvas, *shopManager);

    // The name field: its placeholder is the default name, which a first menu stores as the name.
    Object* nameField = AddPanel(*canvas, names::kNameField, {560.0f, 90.0f}, {-150.0f, 690.0f}, Color::White());
    auto* field = nameField->AddComponent<engine::ui::InputField>();
    field->characterLimit = 12;
    engine::ui::Text* typed = AddText(*nameField, "Text", {520.0f, 80.0f}, {0.0f, 0.0f}, 44, TextAnchor::MiddleLeft);
    engine::ui::Text* placeholder =
        AddText(*nameField, "Placeholder", {520.0f, 80.0f}, {0.0f, 0.0f}, 44, TextAnchor::MiddleLeft,
                Color(0.55f, 0.5f, 0.65f));
    placeholder->SetText(names::kDefaultPlayerName);
    field->textComponent = typed;
    field->placeholder = placeholder;
    auto* naming = nameField->AddComponent<MainUIInputController>();
    naming->InputText = field;
    field->onValueChanged.AddListener([naming](const std::string&) { naming->OnChanged(); });

    // The mode cards, below the preview: a click starts a match of that mode at once.
    Object* scroll = engine::ui::CreateUiObject(names::kScrollView, &canvas->transform(), {1000.0f, 700.0f}, {0.0f, -200.0f});
    auto* chooser = scroll->AddComponent<ScrollViewController>();
    Object* content = engine::ui::CreateUiObject("Content", &scroll->transform(), {1000.0f, 700.0f});
    chooser->content = content;
    chooser->NameText = typed;
    chooser->NameNull = placeholder;
    engine::Handle<Object>* items[kModeCount] = {&chooser->Image1, &chooser->Image2, &chooser->Image3, &chooser->Image4,
                                                 &chooser->Image5};
    for (int mode = 1; mode <= kModeCount; ++mode) {
        const Color colour = kModeColours[mode - 1];
        auto* card = AddButton(*content, "Image" + std::to_string(mode), {940.0f, 125.0f},
                               {0.0f, 280.0f - 140.0f * static_cast<float>(mode - 1)}, colour);
        AddPanel(card->object(), "Shade", {940.0f, 10.0f}, {0.0f, -57.5f}, Color(0.0f, 0.0f, 0.0f, 0.15f))
            ->GetComponent<engine::ui::Image>()->raycastTarget = false;
        AddPanel(card->object(), "Picture", {100.0f, 100.0f}, {-395.0f, 0.0f}, Color(1.0f, 1.0f, 1.0f, 0.85f))
            ->GetComponent<engine::ui::Image>()->raycastTarget = false;
        AddText(card->object(), "Name", {640.0f, 64.0f}, {20.0f, 22.0f}, 50, TextAnchor::MiddleLeft, Color::White());
        // A card that can be locked keeps its tip clear of the lock's medal column on the right.
        const float tipWidth = mode > 1 ? 530.0f : 700.0f;
        texts->tips[mode - 1] = AddText(card->object(), "Tip", {tipWidth, 46.0f}, {-300.0f + tipWidth * 0.5f, -32.0f}, 30,
                                        TextAnchor::MiddleLeft, Color::White());
        // The tips come from each language's mode table.
        texts->tips[mode - 1].Get()->resizeTextForBestFit = true;
        texts->tips[mode - 1].Get()->resizeTextMinSize = 20;
        AddText(card->object(), "Number", {100.0f, 100.0f}, {-395.0f, 0.0f}, 64, TextAnchor::MiddleCenter, colour)
            ->SetText(mode == kModeCount ? "?" : std::to_string(mode));
        auto* pass = card->object().AddComponent<PassItem>();
        pass->passIndex = mode;
        pass->passName = GameModel::ModeTitle(mode);
        card->onClick.AddListener([pass] { pass->PClick(); });
        if (mode > 1) BuildCardLock(card->object(), mode);
        *items[mode - 1] = &card->object();
    }

    // The mode button shows the chosen mode and opens the mode panel; the start button starts it.
    auto* modeButton = AddButton(*canvas, names::kChosseGameModeButton, {560.0f, 150.0f}, {-220.0f, -700.0f},
                                 Color::White());
    chooser->ChosseGameModeButton = &modeButton->object();
    for (int mode = 1; mode <= kModeCount; ++mode) {
        engine::ui::Text* label = AddText(modeButton->object(), "Mode" + std::to_string(mode), {520.0f, 140.0f},
                                          {0.0f, 0.0f}, 54, TextAnchor::MiddleCenter, kModeColours[mode - 1]);
        label->SetText(GameModel::ModeTitleSource(mode));
        label->raycastTarget = false;
        label->object().SetActive(false);
    }
    engine::ui::Text* none = AddText(modeButton->object(), "Chosen", {520.0f, 40.0f}, {0.0f, -55.0f}, 28,
                                     TextAnchor::MiddleCenter);
    none->SetText("已选择");
    none->raycastTarget = false;
    none->object().SetActive(false);
    // Child 6: the new-mode badge the hub shows when a mode first opens.
    Object* badge = AddPanel(modeButton->object(), "NewMode", {90.0f, 50.0f}, {235.0f, 55.0f}, Color(1.0f, 0.25f, 0.25f));
    badge->GetComponent<engine::ui::Image>()->raycastTarget = false;
    AddText(*badge, "Text", {90.0f, 50.0f}, {0.0f, 0.0f}, 30, TextAnchor::MiddleCenter, Color::White())->SetText("新");
    badge->SetActive(false);
    engine::ui::Text* choose = AddText(modeButton->object(), "Choose", {520.0f, 140.0f}, {0.0f, 0.0f}, 54,
                                       TextAnchor::MiddleCenter);
    choose->SetText("选择模式");
    choose->raycastTarget = false;

    auto* start = AddButton(*canvas, names::kMenuStartButton, {380.0f, 150.0f}, {300.0f, -700.0f},
                            Color(1.0f, 0.80f, 0.15f));
    AddText(start->object(), "Label", {360.0f, 140.0f}, {0.0f, 0.0f}, 64, TextAnchor::MiddleCenter, kInk)
        ->SetText("开始");
    chooser->confirmButton = &start->object();
    start->object().SetActive(false);
    start->onClick.AddListener([chooser] { chooser->onConfirm(1); });

    // The mode panel: one entry per mode (title, line, marker), hidden until the mode button asks.
    Object* panel = AddPanel(*canvas, names::kChooseGameModePanel, {960.0f, 1260.0f}, {0.0f, 0.0f},
                             Color::White());
    chooser->ChooseGameModePanel = panel;
    for (int mode = 1; mode <= kModeCount; ++mode) {
        auto* entry = AddButton(*panel, "Mode" + std::to_string(mode), {880.0f, 190.0f},
                                {0.0f, 460.0f - 225.0f * static_cast<float>(mode - 1)}, kModeColours[mode - 1]);
        // The hub's mode locks expect: child 0 the lock cover, 1 and 2 the pair the first
        // unlock swaps (a "locked" tag and the red new-mode marker).
        BuildModeLock(entry->object(), mode);
        if (mode > 1) {
            auto* lock = entry->object().AddComponent<ModeLockView>();
            lock->mode = mode;
            lock->cover = &entry->object().transform().GetChild(0)->object();
            lock->lockedTag = &entry->object().transform().GetChild(1)->object();
            // The random choice has no medal of its own: its lock names the tower mode's.
            lock->medalName = lock->cover.Get()->transform().GetChild(0)->GetChild(0)->object().GetComponent<engine::ui::Text>();
            if (mode == kModeCount) {
                lock->newMarker = &entry->object().transform().GetChild(2)->object();
                lock->medalPicture = lock->cover.Get()->transform().GetChild(0)->object().GetComponent<engine::ui::Image>();
            }
        }
        AddText(entry->object(), "Title", {460.0f, 90.0f}, {-50.0f, 0.0f}, 60, TextAnchor::MiddleLeft, Color::White())
            ->SetText(GameModel::ModeTitleSource(mode));
        AddText(entry->object(), "Number", {120.0f, 90.0f}, {-360.0f, 0.0f}, 70, TextAnchor::MiddleCenter,
                Color::White())
            ->SetText(mode == kModeCount ? "?" : std::to_string(mode));
        for (int i = 1; i < entry->object().transform().childCount(); ++i)
            if (auto* g = entry->object().transform().GetChild(i)->object().GetComponent<engine::ui::Graphic>())
                g->raycastTarget = false;
        entry->onClick.AddListener([chooser, mode] {
            chooser->SetGamePlayModel(mode);
            ScrollViewController::TallyStatistics(mode);
        });
    }
    // Its way back without a choice, by a tap or by Escape: after the entries, which the hub
    // finds by index.
    auto* back = AddButton(*panel, names::kChooseGameModeClose, {70.0f, 70.0f}, {440.0f, 590.0f},
                           Color(1.0f, 0.45f, 0.42f), "X", 44);
    back->onClick.AddListener([shopManager] { shopManager->closeGamemodelPanel(); });
    lobbyui::DeclareKeys(*panel, nullptr, back);
    auto* keys = panel->AddComponent<ChooserKeys>();
    for (int mode = 1; mode <= kModeCount; ++mode) keys->entries[mode - 1] = &panel->transform().GetChild(mode - 1)->object();
    panel->SetActive(false);

    Object* quit = AddPanel(*canvas, names::kQuitePanel, {800.0f, 400.0f}, {0.0f, 0.0f}, Color::White());
    AddText(*quit, "Question", {760.0f, 120.0f}, {0.0f, 80.0f}, 54, TextAnchor::MiddleCenter)->SetText("确定退出游戏吗？");
    chooser->QuitePanel = quit;
    quit->SetActive(false);

    // The hub's panels, the tip line, and the mode locks.
    shopManager->GameModePanel = panel;
    shopManager->GameModelChooseButton = &modeButton->object();
    modeButton->onClick.AddListener([shopManager] { shopManager->opeGamemodelPanel(); });
    BuildLobbyPanels(*canvas, *shopManager);
    Object* tip = AddPanel(*canvas, names::kLobbyTip, {800.0f, 110.0f}, {0.0f, -520.0f}, Color(0.2f, 0.1f, 0.3f, 0.85f));
    shopManager->tipsPanel = tip;
    shopManager->tipText = AddText(*tip, "Text", {780.0f, 100.0f}, {0.0f, 0.0f}, 48, TextAnchor::MiddleCenter,
                                   Color::White());
    shopManager->tipText.Get()->resizeTextForBestFit = true;
    shopManager->tipText.Get()->resizeTextMinSize = 28;
    tip->SetActive(false);

    // The menu panel slides in from the left with the settings and missions buttons.
    Object* menuPanel = engine::ui::CreateUiObject(names::kMenuPanel, &canvas->transform(), {1080.0f, 150.0f},
                                                   {MoveUIPanel::kPanelStartX, 905.0f});
    auto* mover = menuPanel->AddComponent<MoveUIPanel>();
    mover->UIpanel = menuPanel->GetComponent<engine::ui::RectTransform>();
    Object* earth = &lobbyui::ShowPicture(*AddPanel(*menuPanel, "earth", {90.0f, 90.0f}, {-470.0f, 0.0f}, Color::White()),
                                          names::kEarthSprite);
    earth->GetComponent<engine::ui::Image>()->raycastTarget = false;
    mover->earth = earth;
    BuildGlobeWalker(*menuPanel, *earth);
    auto* settings = AddButton(*menuPanel, names::kSettingButton, {190.0f, 80.0f}, {430.0f, 0.0f}, Color::White());
    AddText(settings->object(), "Label", {180.0f, 80.0f}, {0.0f, 0.0f}, 44, TextAnchor::MiddleCenter)->SetText("设置");
    mover->settingBtn = settings;
    auto* missions = AddButton(*menuPanel, names::kMissonButton, {190.0f, 80.0f}, {220.0f, 0.0f}, Color::White());
    AddText(missions->object(), "Label", {180.0f, 80.0f}, {0.0f, 0.0f}, 44, TextAnchor::MiddleCenter)->SetText("任务");
    mover->missonBtn = missions;
    lobbyui::ShowPicture(*AddPanel(missions->object(), MoveUIPanel::kMissonWarnning, {30.0f, 30.0f}, {85.0f, 35.0f},
                                   Color(1.0f, 0.2f, 0.2f), false),
                         names::kDotSprite);

    BuildLobbyMissions(*canvas, *shopManager);
    BuildDataPanel(*canvas, sceneController);

    MenuSettingView* dialog = BuildSettingsDialog(*canvas);
    dialog->alsoRead = ReadLanguageTablesAbove;
    shopManager->settingPanel = &dialog->object();
    BuildLobbyShop(*canvas, *shopManager);
    BuildLobbyStrength(*canvas);
    BuildLobbyGold(*canvas, *shopManager);
    BuildLobbySignIn(*canvas, *shopManager);
    BuildLobbyWheel(*canvas, *shopManager);
    BuildLobbyMedals(*canvas, *shopManager);
    BuildLobbyFreeCandy(*canvas, *shopManager);
    BuildLobbyShare(*canvas, *shopManager);
    RaisePanels(*canvas, &dialog->object());
    // Last, so it covers everything, the raised panels too, while an ad loads.
    BuildLobbyAdCover(*canvas, *shopManager);
}

}  // namespace tumble
