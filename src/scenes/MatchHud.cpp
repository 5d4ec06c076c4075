#include "scenes/MatchHud.h"

#include <memory>
#include <string>

#include "arena/ArrowManager.h"
#include "characters/FingerTouch.h"
#include "characters/TouchPanel.h"
#include "core/GameModel.h"
#include "core/MedalPlaque.h"
#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/platform/Input.h"
#include "engine/platform/KeyCode.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PanelKeys.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "host/RewardSlots.h"
#include "match/BeginPanelClick.h"
#include "match/BuffChips.h"
#include "match/BulletPanelController.h"
#include "match/CountDownCartoon.h"
#include "match/EndPanelClick.h"
#include "match/GearPanelBar.h"
#include "match/GameController.h"
#include "match/HudTemplates.h"
#include "match/MatchSide.h"
#include "match/MenuSettingView.h"
#include "match/PlayerScoreController.h"
#include "match/ReloadSceneManagerView.h"
#include "match/ScoreBoard.h"
#include "match/SettingsDialog.h"
#include "match/UIController.h"
#include "rewards/GameOverMadelLevel.h"
#include "scenes/LobbyUi.h"
#include "scenes/Scenes.h"

namespace tumble {

namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;
using engine::ui::TextAnchor;

// The party palette: bright, saturated panels with white text and a dark outline colour.
const Color kSky(0.16f, 0.55f, 0.98f, 0.92f);
const Color kSun(1.0f, 0.78f, 0.12f, 1.0f);
const Color kCandy(1.0f, 0.36f, 0.55f, 1.0f);
const Color kMint(0.2f, 0.82f, 0.55f, 1.0f);
const Color kShade(0.08f, 0.1f, 0.22f, 0.72f);
const Color kWhite = Color::White();

// Anchor presets: where a rectangle hangs in its parent (fractions, y up).
constexpr Vector2 kTopLeft{0.0f, 1.0f};
constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kTopRight{1.0f, 1.0f};
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kBottom{0.5f, 0.0f};
constexpr Vector2 kBottomRight{1.0f, 0.0f};
/// s after the result screen shows in which it answers no key.
constexpr float kResultKeysQuietSeconds = 1.0f;

/// A rectangle anchored at one point of its parent, its pivot at the same point.
Object* Place(std::string name, Object& parent, Vector2 anchor, Vector2 size, Vector2 offset = {0.0f, 0.0f}) {
    Object* o = engine::ui::CreateUiObject(std::move(name), &parent.transform(), size, offset);
    auto* rt = o->GetComponent<engine::ui::RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(anchor);
    rt->SetAnchoredPosition(offset);
    return o;
}

/// A rectangle covering its parent.
Object* Cover(std::string name, Object& parent) {
    Object* o = engine::ui::CreateUiObject(std::move(name), &parent.transform(), {0.0f, 0.0f});
    auto* rt = o->GetComponent<engine::ui::RectTransform>();
    rt->SetAnchors(Vector2(0.0f), Vector2(1.0f));
    rt->SetSizeDelta(Vector2(0.0f));
    rt->SetAnchoredPosition(Vector2(0.0f));
    return o;
}

engine::ui::Image* Fill(Object& o, Color c, bool takesRays = false) {
    auto* image = o.AddComponent<engine::ui::Image>();
    image->SetColor(c);
    image->raycastTarget = takesRays;
    return image;
}

engine::ui::Text* Write(Object& o, const std::string& text, int size, Color c = kWhite,
                        TextAnchor alignment = TextAnchor::MiddleCenter) {
    auto* t = o.AddComponent<engine::ui::Text>();
    // Player names pass through many of these texts: never read as markup.
    t->supportRichText = false;
    t->fontSize = size;
    t->alignment = alignment;
    t->SetColor(c);
    t->raycastTarget = false;
    t->SetText(text);
    return t;
}

/// A text object covering its parent.
engine::ui::Text* Label(std::string name, Object& parent, const std::string& text, int size, Color c = kWhite,
                        TextAnchor alignment = TextAnchor::MiddleCenter) {
    return Write(*Cover(std::move(name), parent), text, size, c, alignment);
}

template <class F>
Object* MakeButton(std::string name, Object& parent, Vector2 anchor, Vector2 size, Vector2 offset, Color c,
                   const std::string& caption, int fontSize, F onClick) {
    Object* o = Place(std::move(name), parent, anchor, size, offset);
    Fill(*o, c, true);
    o->AddComponent<engine::ui::Button>()->onClick.AddListener(std::move(onClick));
    Label("Text", *o, caption, fontSize);
    return o;
}

/// What Return and Escape press on a HUD panel (either may be null).
void Keys(Object& panel, Object* main, Object* back) {
    lobbyui::DeclareKeys(panel, main ? main->GetComponent<engine::ui::Button>() : nullptr,
                         back ? back->GetComponent<engine::ui::Button>() : nullptr);
}

/// A click handler that calls a HUD operation while the HUD exists.
template <class F>
auto OnHud(const engine::Handle<UIController>& hud, F op) {
    return [hud, op] {
        if (UIController* ui = hud.Get()) op(*ui);
    };
}

/// A hidden confirm dialog: a message and two buttons the match controller binds.
Object* Dialog(const char* name, Object& canvas, const std::string& message) {
    Object* shade = Cover(name, canvas);
    Fill(*shade, kShade, true);
    Object* card = Place("Card", *shade, kCentre, {760.0f, 420.0f});
    Fill(*card, kSky);
    Object* text = Place("Text", *card, kTop, {700.0f, 200.0f}, {0.0f, -30.0f});
    Write(*text, message, 44);
    Object* yes = MakeButton(names::kConfirmButton, *card, kBottom, {300.0f, 110.0f}, {-170.0f, 40.0f}, kMint, "确定",
                             44, [] {});
    Object* no = MakeButton(names::kUnConfirmButton, *card, kBottom, {300.0f, 110.0f}, {170.0f, 40.0f}, kCandy, "取消",
                            44, [] {});
    Keys(*shade, yes, no);
    shade->SetActive(false);
    return shade;
}

void BuildGamePanel(UIController& ui, Object& canvas) {
    Object* game = Cover(names::kGamePanel, canvas);
    // The board hangs top-left: a shaded card behind the five rows.
    Object* boardCard = Place("BoardCard", *game, kTopLeft, {330.0f, 236.0f}, {16.0f, -16.0f});
    Fill(*boardCard, kShade);
    Object* rows = Place(names::kBoardRows, *boardCard, kTopLeft, {0.0f, 0.0f}, {150.0f, -28.0f});
    std::vector<engine::Handle<Object>> board = ScoreBoard::Build(rows->transform());
    for (auto& row : board)
        if (Object* r = row.Get())
            if (auto* t = r->GetComponent<engine::ui::Text>()) t->SetColor(kWhite);
    Object* keeper = Object::Create(names::kScoreBoard, &canvas.transform());
    keeper->AddComponent<PlayerScoreController>()->markList = board;

    // The clock sits top centre in a sun-yellow pill.
    Object* clockCard = Place("ClockCard", *game, kTop, {260.0f, 96.0f}, {0.0f, -20.0f});
    Fill(*clockCard, kSun);
    // The clock's last seconds blink through colour markup; it shows no player's text.
    Label(names::kGameTime, *clockCard, "02:30", 60, Color(0.2f, 0.1f, 0.05f))->supportRichText = true;
    // The player's lives under the board.
    Object* life = Place("life", *game, kTopLeft, {330.0f, 56.0f}, {16.0f, -262.0f});
    Fill(*life, kCandy);
    Label("num", *life, "3", 40);
    ui.gamePanel = game;
    game->SetActive(false);
}

/// The screen-edge arrows on their panel (which takes no touches): one arrow and icon per bot
/// and the tower's pair, all hidden until the arrows place them.
void BuildArrows(Object& panel, MatchSide& side) {
    const auto image = [](Object& o, Color c, const std::string& sprite) {
        engine::ui::Image* i = Fill(o, Color(c.r, c.g, c.b, 0.0f));
        i->preserveAspect = true;
        if (!sprite.empty())
            if (auto s = engine::Assets::Load<engine::Sprite>(sprite)) i->SetSprite(*s);
        return i;
    };
    const auto faces = engine::Assets::Load<std::vector<engine::Sprite>>(names::kBotFaceAtlas);
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        image(*Place(names::kBotArrowPrefix + n, panel, kCentre, {64.0f, 64.0f}), kWhite, names::kRedArrowSprite);
        Object* icon = Place(names::kBotArrowIconPrefix + n, panel, kCentre, {72.0f, 72.0f});
        engine::ui::Image* face = image(*icon, kWhite, "");
        if (faces)
            for (const engine::Sprite& s : *faces)
                if (s.name == names::kBotFaceSpritePrefix + n) face->SetSprite(s);
    }
    image(*Place(names::kTowerArrow, panel, kCentre, {80.0f, 80.0f}), kWhite, names::kBlueArrowSprite);
    Object* towerIcon = Place(names::kTowerIcon, panel, kCentre, {110.0f, 110.0f});
    image(*towerIcon, kWhite, names::kBlueTowerTipSprite);
    image(*Place(names::kTowerHoldIcon, *towerIcon, kCentre, {72.0f, 72.0f}), kWhite, "");
    auto* arrows = panel.AddComponent<ArrowManager>();
    arrows->cameras = side.cameras();
    arrows->matchLinks = side.links();
    side.parts.arrows = arrows;
}

void BuildCoinCounter(UIController& ui, Object& canvas) {
    Object* con = Place(names::kConPanel, canvas, kTopRight, {300.0f, 90.0f}, {-16.0f, -20.0f});
    Fill(*con, kShade);
    // The coin icon comes first: its first child is where flying coins land.
    Object* coin = Place(names::kCoin, *con, {0.0f, 0.5f}, {72.0f, 72.0f}, {10.0f, 0.0f});
    if (auto sprite = engine::Assets::Load<engine::Sprite>(names::kCoinSprite)) Fill(*coin, kWhite)->SetSprite(*sprite);
    Place(names::kCoinTarget, *coin, kCentre, {1.0f, 1.0f});
    Object* text = Place(names::kCoinText, *con, {1.0f, 0.5f}, {200.0f, 80.0f}, {-12.0f, 0.0f});
    Write(*text, "0", 50, kSun, TextAnchor::MiddleRight);
    ui.conPanel = con;
}

void BuildPips(UIController& ui, Object& canvas) {
    // The ball slots hang centred under the clock, in one row as wide as the slots, clear of
    // the board, the coin counter and the controls whichever way the phone is held.
    Object* pips = Place(names::kBullePanel, canvas, kTop, {72.0f, 72.0f}, {0.0f, -128.0f});
    auto* grid = pips->AddComponent<engine::ui::GridLayoutGroup>();
    grid->cellSize = Vector2(72.0f, 72.0f);
    grid->spacing = Vector2(8.0f, 8.0f);
    grid->constraint = engine::ui::GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 1;
    ui.bullePanel = pips;
    ui.bpc = pips->AddComponent<BulletPanelController>();
    Object* tower = Place(names::kTowerBullePanel, canvas, kTop, {260.0f, 72.0f}, {0.0f, -128.0f});
    Label("Text", *tower, "炮弹", 40, kSun);
    tower->SetActive(false);
    ui.towerBullePanel = tower;
}

void BuildTips(UIController& ui, Object& canvas, MatchSide& side) {
    // The tip line and the mode tip stand in the upper middle, clear of the board, the clock,
    // the kill feed and the controls whichever way the phone is held.
    Object* tip = Place(names::kTipPanel, canvas, kCentre, {900.0f, 90.0f}, {0.0f, 330.0f});
    Fill(*tip, kShade);
    Label("Text", *tip, "", 42, kSun);
    tip->SetActive(false);
    ui.tipPanel = tip;

    Object* modeTip = Place(names::kTipText, canvas, kCentre, {860.0f, 120.0f}, {0.0f, 200.0f});
    Write(*modeTip, "", 40, kWhite);
    ui.tipText = modeTip;

    // The kill feed: lines stack downwards on the right, under the coin counter.
    Object* feed = Place(names::kHitTipPanel, canvas, kTopRight, {470.0f, 360.0f}, {-16.0f, -130.0f});
    auto* grid = feed->AddComponent<engine::ui::GridLayoutGroup>();
    grid->cellSize = Vector2(460.0f, 54.0f);
    grid->spacing = Vector2(0.0f, 6.0f);
    grid->constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 1;
    ui.HitTipPanel = feed;

    Object* down = Place(names::kHitDownTipPanel, canvas, kCentre, {700.0f, 120.0f}, {0.0f, 300.0f});
    Object* downImage = Cover(names::kHitDownImage, *down);
    Fill(*downImage, kCandy);
    Label(names::kWho1, *downImage, "", 48);
    down->SetActive(false);
    ui.HitDownTipPanel = down;
}

void BuildReady(Object& canvas) {
    Object* ready = Place(names::kReadyText, canvas, kCentre, {900.0f, 260.0f}, {0.0f, 120.0f});
    Write(*ready, "", 150, kSun);
    Object* cartoon = Place(names::kCountDownCartoon, canvas, kCentre, {320.0f, 320.0f}, {0.0f, 120.0f});
    Fill(*cartoon, kCandy);
    Label("Text", *cartoon, "3", 180);
    cartoon->AddComponent<CountDownCartoon>();
    cartoon->SetActive(false);
}

void BuildControls(UIController& ui, Object& canvas, MatchSide& side) {
    // The arrows to what is off screen come first, under the stick, the buttons and the panels
    // that stand in for them: an arrow at the lower edge never hides a button's label.
    Object* arrows = Cover(names::kArrowPanel, canvas);
    BuildArrows(*arrows, side);
    ui.ArrowPanel = arrows;

    FingerTouch* stick = BuildTouchPanel(canvas, side.links());
    if (stick) {
        Object* touch = stick->object().transform().parent() ? &stick->object().transform().parent()->object() : nullptr;
        if (touch) {
            ui.touchPanel = touch;
            touch->SetActive(false);
        }
    }
    Object* gear = Place(names::kGearPanel, canvas, kBottom, {420.0f, 200.0f}, {0.0f, 60.0f});
    Fill(*gear, kSky, true);
    Label("Text", *gear, "齿轮", 48);
    AddGearPanelBar(*gear);
    gear->SetActive(false);
    ui.GearPanel = gear;

    Object* tower = Cover(names::kTowerControlPanel, canvas);
    Fill(*tower, Color(1.0f, 1.0f, 1.0f, 0.01f), true);
    // The panel says how the gunner aims and fires: a drag on it (a finger or the mouse) aims and
    // letting go fires; on the desktop the keys and a pad's stick and button do the same. It
    // keeps clear of the band along the screen's edges where the arrows to off-screen bots stand.
    Object* keys = Place(names::kTowerKeysHint, *tower, kBottom, {760.0f, 160.0f}, {0.0f, 210.0f});
    Fill(*keys, kShade);
    engine::ui::Text* keysText =
        Label("Text", *keys, "拖动瞄准，松手开炮\n方向键 / WASD / 摇杆 瞄准\n回车 / K / 手柄 B 开炮", 36, kWhite);
    keysText->resizeTextForBestFit = true;
    keysText->resizeTextMinSize = 24;
    tower->SetActive(false);
    ui.TowerControlPanel = tower;

    // The buffs' column, right of the HUD's buttons: each buff shows itself on a card of its own
    // (its icon, its count or time left and what it does), hidden until the buff shows it.
    Object* buffs = Place(names::kBuffPanel, canvas, kTopLeft, {330.0f, 340.0f}, {170.0f, -334.0f});
    auto* chips = buffs->AddComponent<BuffChips>();
    chips->makeChip = [](Object& column) {
        Object* chip = Place(names::kBuffChip + std::to_string(column.transform().childCount() + 1), column, kTopLeft,
                             {330.0f, 80.0f});
        Fill(*chip, kShade);
        Object* icon = Place(names::kBuffIcon, *chip, kTopLeft, {72.0f, 72.0f}, {4.0f, -4.0f});
        Fill(*icon, kWhite);
        Label(names::kBuffValue, *icon, "", 28, kSun, TextAnchor::LowerRight);
        Write(*Place(names::kBuffDes, *icon, kTopLeft, {246.0f, 72.0f}, {80.0f, 0.0f}), "", 24, kWhite,
              TextAnchor::MiddleLeft);
        chip->SetActive(false);
        return chip;
    };
    ui.buffPanel = buffs;
}

void BuildBeginPanel(UIController& ui, Object& canvas) {
    Object* begin = Cover(names::kBeginPanel, canvas);
    Fill(*begin, kShade, true);
    Object* field = Place(names::kInputField, *begin, kCentre, {700.0f, 110.0f}, {0.0f, 120.0f});
    Fill(*field, kWhite, true);
    auto* input = field->AddComponent<engine::ui::InputField>();
    input->characterLimit = 12;
    Object* text = Cover("Text", *field);
    input->textComponent = Write(*text, "", 48, Color(0.1f, 0.1f, 0.2f));
    Object* hint = Cover("Placeholder", *field);
    input->placeholder = Write(*hint, "输入名字", 48, Color(0.5f, 0.5f, 0.6f));
    // The begin button starts the ready count-down by hand, where a scene opens the panel.
    engine::Handle<BeginPanelClick> click = begin->AddComponent<BeginPanelClick>();
    Object* go = MakeButton(names::kBeginButton, *begin, kCentre, {420.0f, 130.0f}, {0.0f, -80.0f}, kMint, "开始", 60,
                            [click] {
                                if (BeginPanelClick* c = click.Get()) c->beginClick();
                            });
    Keys(*begin, go, nullptr);
    begin->SetActive(false);
    ui.beginPanel = begin;
}

void BuildOverlays(UIController& ui, Object& canvas) {
    engine::Handle<UIController> hud(&ui);
    // The music button and its dialog (the dialog pauses the match while it is open).
    ui.musicBtn = MakeButton(names::kMusicBtn, canvas, kTopLeft, {90.0f, 90.0f}, {16.0f, -334.0f}, kSky, "乐", 50,
                             [] {});
    Object* music = Cover(names::kMusicView, canvas);
    Fill(*music, kShade, true);
    Object* musicCard = Place("Card", *music, kCentre, {700.0f, 400.0f});
    Fill(*musicCard, kSky);
    Label("Text", *musicCard, "音乐", 60);
    Object* musicClose = MakeButton(names::kCloseButton, *musicCard, kBottom, {300.0f, 100.0f}, {0.0f, 30.0f}, kCandy,
                                    "关闭", 44, OnHud(hud, [](UIController& u) { u.showMusicView(); }));
    Keys(*music, nullptr, musicClose);
    music->SetActive(false);
    ui.musicView = music;

    Object* data = Place(names::kDataPanel, canvas, kCentre, {900.0f, 1000.0f});
    Fill(*data, kShade, true);
    Object* dataText = Place("Text", *data, kCentre, {860.0f, 960.0f});
    Write(*dataText, "", 26, kWhite, TextAnchor::UpperLeft);
    data->SetActive(false);
    ui.datapanel = data;

    // The mode introduction: one card per mode in mode order, titled as the lobby's cards, with
    // what the mode asks of the player under the title (the HUD writes it from the mode table
    // when the card shows), then the close button.
    Object* plane = Cover(names::kNewPlayModelPlane, canvas);
    Fill(*plane, kShade, true);
    for (int m = 1; m <= 4; ++m) {
        Object* card = Place(names::kModeIntroPrefix + std::to_string(m), *plane, kCentre, {860.0f, 640.0f}, {0.0f, 80.0f});
        Fill(*card, m % 2 ? kSky : kCandy);
        Write(*Place("Text", *card, kTop, {800.0f, 150.0f}, {0.0f, -50.0f}), GameModel::ModeTitleSource(m), 72);
        engine::ui::Text* tip = Write(*Place(names::kModeIntroTip, *card, kTop, {780.0f, 380.0f}, {0.0f, -220.0f}), "", 44);
        tip->resizeTextForBestFit = true;
        tip->resizeTextMinSize = 26;
        card->SetActive(false);
    }
    Object* seen = MakeButton(names::kCloseButton, *plane, kCentre, {380.0f, 120.0f}, {0.0f, -340.0f}, kMint, "知道了",
                              52, OnHud(hud, [](UIController& u) { u.CloseNewPlayModelPlane(); }));
    Keys(*plane, seen, seen);
    plane->SetActive(false);
    ui.newPlayModelPlane = plane;

}

void BuildFlash(UIController& ui, Object& canvas) {
    Object* white = Cover(names::kWhitePanel, canvas);
    Fill(*white, kWhite);
    white->SetActive(false);
    ui.whitePanel = white;

#ifndef NDEBUG
    Object* debug = Place(names::kDebugLog, canvas, {0.0f, 0.0f}, {600.0f, 60.0f}, {10.0f, 10.0f});
    ui.debugLog = Write(*debug, "", 22, kWhite, TextAnchor::LowerLeft);
#endif
}

void BuildRestPanel(UIController& ui, Object& canvas) {
    Object* rest = Cover(names::kGameRestPanel, canvas);
    Fill(*rest, kShade, true);
    Object* card = Place(names::kRestPanel, *rest, kCentre, {760.0f, 620.0f});
    Fill(*card, kSky);
    const char* const texts[3] = {names::kText1, names::kText2, names::kText3};
    const char* const shown[3] = {"本场名次：", "击倒数量：", "获得金币："};
    for (int i = 0; i < 3; ++i) {
        Object* t = Place(texts[i], *card, kCentre, {680.0f, 120.0f}, {0.0f, 200.0f - 140.0f * static_cast<float>(i)});
        Write(*t, shown[i], 58, i == 2 ? kSun : kWhite);
    }
    // The mode's end award, paid with the place gold; shown only by a mode that pays one.
    Object* award = Place(names::kEndAwardLine, *card, kCentre, {680.0f, 110.0f}, {0.0f, -220.0f});
    Write(*award, "模式奖励：", 52, kSun);
    award->SetActive(false);
    rest->SetActive(false);
    ui.gameRestPanel = rest;
}

/// Keeps the result screen's medal view clear of the rows: between the rows and the claim
/// buttons when the screen stands upright, beside the rows when it lies on its side.
class ResultMedalLayout : public engine::Component {
public:
    void Update() override {
        auto* rect = GetComponent<engine::ui::RectTransform>();
        engine::ui::RectTransform* parent = rect ? rect->parentRect() : nullptr;
        if (!parent) return;
        const engine::ui::Rect area = parent->rect();
        const bool wide = area.width > area.height;
        if (placed_ && wide == wide_) return;
        placed_ = true;
        wide_ = wide;
        const Vector2 anchor = wide ? Vector2(1.0f, 0.5f) : Vector2(0.5f, 0.5f);
        rect->SetAnchors(anchor, anchor);
        rect->SetPivot(anchor);
        rect->SetAnchoredPosition(wide ? Vector2(-30.0f, 40.0f) : Vector2(0.0f, -530.0f));
    }

private:
    bool placed_ = false;
    bool wide_ = false;
};

/// The medal preview on the result screen: the medal with its name, the credit number and bar,
/// and the burst of a level change behind the medal.
void BuildResultMedalView(Object& end) {
    Object* view = Place(names::kResultMedalView, end, kCentre, {420.0f, 250.0f}, {0.0f, -530.0f});
    Fill(*view, kShade);
    view->AddComponent<ResultMedalLayout>();
    auto* medal = view->AddComponent<GameOverMadelLevel>();
    Object* burst = Place(names::kResultMedalBurst, *view, kCentre, {200.0f, 200.0f}, {-110.0f, 25.0f});
    Fill(*burst, Color(1.0f, 0.95f, 0.5f, 0.85f));
    burst->AddComponent<engine::Animator>()->SetController(GameOverMadelLevel::PlayController(0.8f));
    burst->SetActive(false);
    medal->boom = burst->GetComponent<engine::Animator>();
    constexpr Vector2 kMedal{150.0f, 90.0f};
    Object* picture = Place(names::kMedalPicture, *view, kCentre, kMedal, {-110.0f, 25.0f});
    Fill(*picture, kWhite);
    engine::ui::Text* medalName =
        Write(*Place("Name", *picture, kCentre, MedalNameBox(kMedal)), "", 34, Color(0.35f, 0.12f, 0.02f));
    medalName->resizeTextForBestFit = true;
    medal->madelImage = picture;
    Write(*Place("Title", *view, kCentre, {180.0f, 50.0f}, {95.0f, 70.0f}), "积分", 32, kSun);
    Object* number = Place(names::kMedalCredit, *view, kCentre, {200.0f, 80.0f}, {95.0f, 10.0f});
    medal->nowCreditText = Write(*number, "0", 56);
    number->AddComponent<engine::Animator>()->SetController(GameOverMadelLevel::PlayController(0.5f));
    Object* track = Place(names::kMedalBar, *view, kCentre, {380.0f, 30.0f}, {0.0f, -90.0f});
    Fill(*track, Color(1.0f, 1.0f, 1.0f, 0.25f));
    Object* fill = Cover("Fill", *track);
    Fill(*fill, kMint);
    auto* bar = track->AddComponent<engine::ui::Slider>();
    bar->fillRect = fill->GetComponent<engine::ui::RectTransform>();
    bar->SetInteractable(false);
    medal->madelSliver = bar;
}

void BuildEndPanel(UIController& ui, Object& canvas, Object& sceneRoot) {
    Object* end = Cover(names::kEndPanel, canvas);
    Fill(*end, Color(0.1f, 0.35f, 0.85f, 0.94f), true);
    auto* click = end->AddComponent<EndPanelClick>();
    engine::Handle<EndPanelClick> screen(click);
    // The result screen's two reward slots: the boosted claim's reward and the interstitial's close.
    RewardSlots& slots = RewardSlots::On(*end);
    slots.Set(EndPanelClick::kRewardSlot, *click, [](EndPanelClick& c) { c.showbilling(); });
    slots.Set(EndPanelClick::kInterstitialSlot, *click, [](EndPanelClick& c) { c.mainScens(); });

    // The title stays clear of the coin counter in the top right corner (the screen pays into
    // it) on a portrait screen too: a longer title is drawn smaller rather than wider.
    Object* win = Place(names::kWin, *end, kTop, {420.0f, 140.0f}, {0.0f, -40.0f});
    Fill(*win, kSun);
    // The title keeps inside the ribbon's body, clear of its border and tails.
    engine::ui::Text* title =
        Write(*Place("Text", *win, kCentre, {290.0f, 80.0f}, {0.0f, 8.0f}), "本场战绩", 76, Color(0.35f, 0.12f, 0.02f));
    title->resizeTextForBestFit = true;
    title->resizeTextMinSize = 36;
    win->SetActive(false);

    // The header and the five rows, centred (the rows straight under the panel, where the
    // result screen looks them up); they fit a landscape screen's height as well.
    Object* header = Place("Header", *end, kCentre, {960.0f, 70.0f}, {0.0f, 300.0f});
    Write(*Place("Name", *header, {0.0f, 0.5f}, {420.0f, 70.0f}, {80.0f, 0.0f}), "玩家", 36, kSun, TextAnchor::MiddleLeft);
    Write(*Place("Kill", *header, kCentre, {200.0f, 70.0f}, {120.0f, 0.0f}), "击倒", 36, kSun);
    Write(*Place("Gold", *header, {1.0f, 0.5f}, {220.0f, 70.0f}, {-30.0f, 0.0f}), "金币", 36, kSun);
    for (int place = 1; place <= 5; ++place) {
        Object* row = Place(names::kPlayerInfoPanelPrefix + std::to_string(place), *end, kCentre, {960.0f, 104.0f},
                            {0.0f, 201.0f - 116.0f * static_cast<float>(place - 1)});
        Fill(*row, Color(1.0f, 1.0f, 1.0f, 0.16f));
        Object* bg = Cover(names::kRowBg, *row);
        Fill(*bg, Color(1.0f, 0.78f, 0.12f, 0.55f));
        bg->SetActive(false);
        Write(*Place("Place", *row, {0.0f, 0.5f}, {70.0f, 100.0f}, {0.0f, 0.0f}), std::to_string(place), 50, kSun);
        Write(*Place(names::kRowName, *row, {0.0f, 0.5f}, {420.0f, 100.0f}, {80.0f, 0.0f}), "", 44, kWhite,
              TextAnchor::MiddleLeft);
        Write(*Place(names::kRowKill, *row, kCentre, {200.0f, 100.0f}, {120.0f, 0.0f}), "", 48);
        Write(*Place(names::kRowGold, *row, {1.0f, 0.5f}, {220.0f, 100.0f}, {-30.0f, 0.0f}), "", 48, kSun);
    }

    // The mode's end award, which both claims pay on top of the player's place gold.
    Object* award = Place(names::kEndAwardLine, *end, kCentre, {960.0f, 64.0f}, {0.0f, -352.0f});
    Write(*award, "模式奖励：", 42, kSun);
    award->SetActive(false);

    Object* claim = MakeButton(names::kNormalButton, *end, kBottom, {400.0f, 140.0f}, {-230.0f, 60.0f}, kMint, "领取",
                               56, [screen] {
                                   if (EndPanelClick* s = screen.Get()) s->nomarlButtonShow();
                               });
    Keys(*end, claim, nullptr);
    // Return is also the throw: presses made as the match ends must not take the plain claim
    // before the player has seen the fourfold one.
    end->GetComponent<engine::ui::PanelKeys>()->quietSeconds = kResultKeysQuietSeconds;
    Object* high = MakeButton(names::kHighButton, *end, kBottom, {400.0f, 140.0f}, {230.0f, 60.0f}, kCandy, "4倍领取",
                              56, [screen] {
                                  if (EndPanelClick* s = screen.Get()) s->doubleButtonShow();
                              });
    (void)high;
    // Over each claim, what it pays (the screen writes it when it fills its rows).
    Write(*Place(names::kNormalPays, *end, kBottom, {400.0f, 60.0f}, {-230.0f, 206.0f}), "", 40, kSun);
    Write(*Place(names::kHighPays, *end, kBottom, {400.0f, 60.0f}, {230.0f, 206.0f}), "", 40, kSun);
    BuildResultMedalView(*end);
    end->SetActive(false);
    ui.endPanel = end;

    // The result camera looks down on the arena centre; switched on with the result screen.
    Object* cam = Object::Create(names::kEndGameCarmer, &sceneRoot.transform());
    cam->transform().SetPosition(engine::Vector3(0.0f, 18.0f, -16.0f));
    cam->transform().SetRotation(engine::Math3::Euler(48.0f, 0.0f, 0.0f));
    cam->AddComponent<engine::Camera>();
    cam->SetActive(false);
    ui.EndGameCarmer = cam;
}

void BuildAdPanel(UIController& ui, Object& canvas) {
    // The ad-loading cover: its first child is the card, its close button leaves or stays.
    Object* ad = Cover(names::kAdPanel, canvas);
    Fill(*ad, kShade, true);
    Object* adCard = Place("Loading", *ad, kCentre, {640.0f, 300.0f});
    Fill(*adCard, kSky);
    Label("Text", *adCard, "广告加载中…", 50);
    engine::Handle<UIController> hud(&ui);
    Object* adClose = MakeButton(names::kCloseButton, *ad, kCentre, {300.0f, 100.0f}, {0.0f, -240.0f}, kCandy, "关闭",
                                 44, OnHud(hud, [](UIController& u) { u.CloseAdPanel(); }));
    Keys(*ad, nullptr, adClose);
    ad->SetActive(false);
    ui.AdPanel = ad;

}

/// Escape in play presses the pause button; once the pause is shown it takes Escape itself and
/// goes on, and so does every other panel in front (the key never reaches the game then).
class EscapePauses : public engine::Component {
public:
    void Update() override {
        if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
        if (auto* button = GetComponent<engine::ui::Button>()) button->Press();
    }
};

/// The pause button under the settings button, and the pause menu it opens: the match stops
/// while the menu is shown; restart plays the stage again, go on closes the menu.
void BuildPauseMenu(Object& canvas) {
    auto* view = canvas.AddComponent<ReloadSceneManagerView>();
    engine::Handle<ReloadSceneManagerView> menu(view);
    Object* pause =
        MakeButton(names::kPauseButton, canvas, kTopLeft, {140.0f, 80.0f}, {16.0f, -536.0f}, kSky, "暂停", 36, [menu] {
            ReloadSceneManagerView* v = menu.Get();
            Object* shown = v ? v->uiView.Get() : nullptr;
            if (!shown || shown->activeSelf()) return;  // one pause per opening
            shown->SetActive(true);
            if (GameController* game = GameController::Instance.Get()) game->isGamePause(true);
        });
    pause->AddComponent<EscapePauses>();
    Object* shade = Cover(names::kReloadSceneView, canvas);
    Fill(*shade, kShade, true);
    Object* card = Place("Card", *shade, kCentre, {760.0f, 460.0f});
    Fill(*card, kSky);
    Write(*Place("Text", *card, kTop, {700.0f, 160.0f}, {0.0f, -30.0f}), "暂停", 60);
    Object* sumit = MakeButton(names::kPauseRestartButton, *card, kBottom, {320.0f, 120.0f}, {-175.0f, 50.0f}, kCandy,
                               "重新开始", 44, [] {});
    Object* resume = MakeButton(names::kPauseResumeButton, *card, kBottom, {320.0f, 120.0f}, {175.0f, 50.0f}, kMint,
                                "继续", 44, [] {});
    view->uiView = shade;
    view->sumitBtn = sumit->GetComponent<engine::ui::Button>();
    view->cancelBtn = resume->GetComponent<engine::ui::Button>();
    // Going on is the pause's safe answer to both keys; a restart is only ever a click.
    Keys(*shade, resume, resume);
    shade->SetActive(false);
}

Object* FindUnder(const UIController& hud, std::string_view path) {
    engine::Transform* t = const_cast<UIController&>(hud).transform().Find(path);
    return t ? &t->object() : nullptr;
}

}  // namespace

UIController& BuildMatchHud(Object& sceneRoot, MatchSide& side) {
    RegisterHudTemplates();
    Object* canvas = engine::ui::CreateUiObject(names::kCanvas, &sceneRoot.transform(), {0.0f, 0.0f});
    auto* screen = canvas->AddComponent<engine::ui::Canvas>();
    screen->referenceResolution = Vector2(1080.0f, 1920.0f);
    // Portrait matches the width, landscape the height: the blend keeps both readable.
    screen->matchWidthOrHeight = 0.5f;
    auto* ui = canvas->AddComponent<UIController>();
    side.parts.hud = ui;

    // Back to front: in-play HUD, controls, tips, dialogs, results, the coin counter (the
    // result screen pays into it), the ad cover, flashes.
    BuildGamePanel(*ui, *canvas);
    BuildPips(*ui, *canvas);
    BuildControls(*ui, *canvas, side);
    BuildTips(*ui, *canvas, side);
    BuildReady(*canvas);
    BuildBeginPanel(*ui, *canvas);
    BuildOverlays(*ui, *canvas);
    Dialog(names::kCancelTipPanel, *canvas, "确定要退出比赛吗？");
    Dialog(names::kReloadTipPanel, *canvas, "确定要重新开始吗？");
    Dialog(names::kAudioCtrlPanel, *canvas, "声音设置");
    // The settings button under the score board, and the dialog it opens over the match (which
    // pauses the match while it is shown).
    auto settingsView = std::make_shared<engine::Handle<MenuSettingView>>();
    MakeButton(names::kSettingButton, *canvas, kTopLeft, {140.0f, 80.0f}, {16.0f, -440.0f}, kSky, "设置", 36,
               [settingsView] {
                   if (MenuSettingView* view = settingsView->Get()) view->setMemuSettingViewVisible(true);
               });
    *settingsView = BuildSettingsDialog(*canvas);
    (*settingsView)->alsoRead = ReadLanguageTablesAbove;
    BuildPauseMenu(*canvas);
    // The pause button is drawn with the HUD's buttons, under the settings dialog: the dialog
    // pauses the match and must cover every button it stops.
    if (engine::Transform* pause = canvas->transform().Find(names::kPauseButton))
        if (MenuSettingView* dialog = settingsView->Get())
            pause->SetSiblingIndex(dialog->transform().GetSiblingIndex());
    BuildRestPanel(*ui, *canvas);
    BuildEndPanel(*ui, *canvas, sceneRoot);
    BuildCoinCounter(*ui, *canvas);
    BuildAdPanel(*ui, *canvas);
    BuildFlash(*ui, *canvas);
    engine::ui::Canvas::UpdateLayout();
    return *ui;
}

MatchHudObjects FindMatchHudObjects(const UIController& hud) {
    MatchHudObjects o;
    o.canvas = const_cast<Object*>(&hud.object());
    if (Object* game = hud.gamePanel.Get())
        if (engine::Transform* t = game->transform().Find("ClockCard/" + std::string(names::kGameTime)))
            o.gameTime = &t->object();
    o.readyText = FindUnder(hud, names::kReadyText);
    o.countDownCartoon = FindUnder(hud, names::kCountDownCartoon);
    o.cancelTipPanel = FindUnder(hud, names::kCancelTipPanel);
    o.reloadTipPanel = FindUnder(hud, names::kReloadTipPanel);
    o.audioCtrlPanel = FindUnder(hud, names::kAudioCtrlPanel);
    o.touchPanel = hud.touchPanel;
    if (Object* touch = hud.touchPanel.Get())
        if (engine::Transform* t = touch->transform().Find(names::kFingerTouch))
            o.fingerTouch = t->object().GetComponent<FingerTouch>();
    if (Object* begin = hud.beginPanel.Get())
        if (engine::Transform* t = begin->transform().Find(names::kBeginButton)) o.beginButton = &t->object();
    if (Object* keeper = FindUnder(hud, names::kScoreBoard))
        if (auto* board = keeper->GetComponent<PlayerScoreController>()) o.markList = board->markList;
    return o;
}

void HandMatchHudTo(GameController& game, UIController& hud) {
    MatchHudObjects o = FindMatchHudObjects(hud);
    game.canvas = o.canvas;
    game.gameTime = o.gameTime;
    game.readyText = o.readyText;
    game.countDownCartoon = o.countDownCartoon;
    game.cancelTipPanel = o.cancelTipPanel;
    game.reloadTipPanel = o.reloadTipPanel;
    game.audioCtrlPanel = o.audioCtrlPanel;
    game.fingerTouchP = o.touchPanel;
    game.markList = o.markList;
    // The HUD and the result screen show the match the context holds.
    hud.context = game.context;
    hud.draws.Hand(game.context->randomStream());
    if (Object* end = hud.endPanel.Get())
        if (auto* screen = end->GetComponent<EndPanelClick>()) screen->context = game.context;
    engine::Handle<GameController> g(&game);
    auto bind = [](Object* panel, const char* button, auto action) {
        if (!panel) return;
        engine::Transform* t = panel->transform().Find(std::string("Card/") + button);
        if (!t) return;
        if (auto* b = t->object().GetComponent<engine::ui::Button>()) {
            b->onClick.RemoveAllListeners();
            b->onClick.AddListener(action);
        }
    };
    bind(o.cancelTipPanel.Get(), names::kConfirmButton, [g] { if (GameController* c = g.Get()) c->onCancelConfirm(); });
    bind(o.cancelTipPanel.Get(), names::kUnConfirmButton, [g] { if (GameController* c = g.Get()) c->onCancelUnConfirm(); });
    bind(o.reloadTipPanel.Get(), names::kConfirmButton, [g] { if (GameController* c = g.Get()) c->onReloadConfirm(); });
    bind(o.reloadTipPanel.Get(), names::kUnConfirmButton, [g] { if (GameController* c = g.Get()) c->onReloadUnConfirm(); });
}

}  // namespace tumble
