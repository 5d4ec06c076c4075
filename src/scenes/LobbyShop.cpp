#include "scenes/LobbyShop.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "core/Names.h"
#include "core/PrefabTemplates.h"
#include "core/SliderController.h"
#include "core/UIEventWithAudio.h"
#include "core/UScrollbarController.h"
#include "engine/Assets.h"
#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "engine/ui/VideoPlayer.h"
#include "records/BagXMLloadManager.h"
#include "lobby/BalanceLabel.h"
#include "match/BallTemplates.h"
#include "lobby/ShopItemController.h"
#include "lobby/ShopItemInfo.h"
#include "lobby/ShopManager.h"
#include "lobby/ShopStagePropController.h"
#include "records/ShopXMLloadManager.h"
#include "lobby/MainPlayAndStageController.h"
#include "scenes/LobbyUi.h"
#include "scenes/MenuPreview.h"
#include "scenes/PackPictures.h"

namespace tumble {
namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;
using engine::ui::TextAnchor;

using lobbyui::kInk;
const Color kPaper(1.0f, 0.97f, 0.9f);
constexpr Vector2 kTileSize{240.0f, 300.0f};
constexpr int kIconPixels = 96;
/// The detail area's preview window on the shop panel.
constexpr Vector2 kPreviewCentre{-260.0f, 430.0f};
constexpr float kPreviewSize = 380.0f;
/// Seconds of the shop's video clip.
constexpr float kShopClipSeconds = 5.0f;

using lobbyui::AddButton;
using lobbyui::AddPanel;
using lobbyui::AddText;

/// A colour of its own for every item, bright enough for a toy shop.
Color ItemColour(int id) {
    const float hue = std::fmod(static_cast<float>(id) * 0.318f, 1.0f);
    const float h = hue * 6.0f;
    const float x = 1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f);
    const float c = 0.75f, m = 0.2f;
    float r = 0, g = 0, b = 0;
    if (h < 1) r = c, g = c * x;
    else if (h < 2) r = c * x, g = c;
    else if (h < 3) g = c, b = c * x;
    else if (h < 4) g = c * x, b = c;
    else if (h < 5) r = c * x, b = c;
    else r = c, b = c * x;
    return Color(r + m, g + m, b + m);
}

/// The ground of a third look, by its catalogue id: the grass, the beach and the ice field look
/// like their names; any other look gets a colour of its own.
Color GroundColour(int id) {
    switch (id) {
        case 21: return Color(0.35f, 0.72f, 0.28f);
        case 22: return Color(0.93f, 0.8f, 0.5f);
        case 23: return Color(0.82f, 0.93f, 1.0f);
        default: return ItemColour(id);
    }
}

/// Balls are round, in the colours of the ball on the stand and in the hand; skins a little
/// figure, third looks a strip of ground under the sky, counted items what they pay.
std::shared_ptr<engine::Image> PaintIcon(const ShopItem& item) {
    auto image = std::make_shared<engine::Image>(kIconPixels, kIconPixels, Color(0.0f, 0.0f, 0.0f, 0.0f));
    image->name = item.iconPath;
    const std::optional<int> ballNumber = item.type == 1 ? PrefabTemplates::BallNumberOfIcon(item.iconPath) : std::nullopt;
    const BallColours ball = BallLookColours(ballNumber.value_or(kFirstBallLook));
    const Color colour = ballNumber ? ball.body : item.type == 3 ? GroundColour(item.ItemId) : ItemColour(item.ItemId);
    const float half = kIconPixels / 2.0f;
    for (int y = 0; y < kIconPixels; ++y) {
        for (int x = 0; x < kIconPixels; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            bool on = false;
            Color c = colour;
            if (item.type > 3) {
                c = packpictures::Pack(item, dx, dy);
                on = c.a > 0.0f;
            } else if (item.type == 2) {
                const float hx = dx, hy = dy + 0.45f;  // head above, body below
                on = hx * hx + hy * hy < 0.16f || (std::fabs(dx) < 0.45f && dy > 0.0f && dy < 0.9f);
                if (hx * hx + hy * hy < 0.16f) c = Color(1.0f, 0.85f, 0.7f);
            } else if (item.type == 3) {
                on = std::fabs(dx) < 0.9f && dy > -0.2f && dy < 0.7f;
                if (dy < 0.1f) c = Color(0.55f, 0.85f, 1.0f);
            } else {
                const float r2 = dx * dx + dy * dy;
                on = r2 < 0.81f;
                // A highlight gives the ball its roundness.
                const float lx = dx + 0.35f, ly = dy + 0.35f;
                const float d = std::fabs(dy);
                const bool band = d < 0.22f || (d > 0.53f && d < 0.61f);  // the ball's own band and rings
                if (lx * lx + ly * ly < 0.05f) c = Color::White();
                else if (item.type == 1 && band) c = ballNumber ? ball.band : Color(c.r * 0.7f, c.g * 0.7f, c.b * 0.7f);
            }
            if (on) image->SetPixel(x, y, c);
        }
    }
    image->Touch();
    return image;
}

/// The tile template: frame (its child the in-use mark), icon (its child the new mark), cover,
/// selection frame, then the name and price labels.
void BuildTile(Object& root) {
    auto* rect = root.AddComponent<engine::ui::RectTransform>();
    rect->SetSizeDelta(kTileSize);
    // Tiles hang from the grid's top-left corner, so the grid can grow downwards under them.
    rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    root.AddComponent<engine::ui::Image>()->SetColor(Color(0.0f, 0.0f, 0.0f, 0.0f));
    root.AddComponent<ShopItemInfo>();
    auto* click = root.AddComponent<engine::ui::Button>();
    root.AddComponent<UIEventWithAudio>();
    engine::Handle<Object> self(&root);
    click->onClick.AddListener([self] {
        if (Object* tile = self.Get())
            if (auto* info = tile->GetComponent<ShopItemInfo>()) info->SetItemtoShowView();
    });
    Object* frame = AddPanel(root, "frame", kTileSize, {0.0f, 0.0f}, kPaper, false);
    lobbyui::ShowPicture(*AddPanel(*frame, "inuse", {70.0f, 40.0f}, {80.0f, 120.0f}, Color::White(), false), names::kInUseSprite)
        .SetActive(false);
    Object* icon = AddPanel(root, "icon", {170.0f, 170.0f}, {0.0f, 30.0f}, Color::White(), false);
    lobbyui::ShowPicture(*AddPanel(*icon, "new", {40.0f, 40.0f}, {-85.0f, 85.0f}, Color(1.0f, 0.25f, 0.25f), false),
                         names::kDotSprite)
        .SetActive(false);
    Object* cover = AddPanel(root, "cover", kTileSize, {0.0f, 0.0f}, Color(0.2f, 0.15f, 0.3f, 0.45f), false);
    AddText(*cover, "Price", {220.0f, 40.0f}, {0.0f, -125.0f}, 30, TextAnchor::MiddleCenter, Color(1.0f, 0.9f, 0.3f));
    Object* select = AddPanel(root, "select", kTileSize, {0.0f, 0.0f}, Color(1.0f, 0.8f, 0.1f, 0.35f), false);
    select->SetActive(false);
    engine::ui::Text* name = AddText(root, "Name", {230.0f, 40.0f}, {0.0f, -85.0f}, 30, TextAnchor::MiddleCenter);
    name->resizeTextForBestFit = true;
    name->resizeTextMinSize = 20;
}

/// Writes a tile's name and, on the cover, its price or "?" for a free item, once its item is set.
class TileCaption : public engine::Component {
public:
    void Start() override {
        auto* info = object().GetComponent<ShopItemInfo>();
        if (!info || !info->sopItem) return;
        // The catalogue's name, in the language it was read in (a bag record keeps the name it
        // was stored with).
        std::string title = info->sopItem->Name;
        for (const auto& item : ShopXMLloadManager::shopitemlist)
            if (item && item->ItemId == info->sopItem->ItemId) title = item->Name;
        if (engine::Transform* name = object().transform().Find("Name"))
            if (auto* t = name->object().GetComponent<engine::ui::Text>()) t->SetText(title);
        if (engine::Object* cover = info->Cover())
            if (auto* t = cover->GetComponentInChildren<engine::ui::Text>(true))
                t->SetText(info->sopItem->cost > 0 ? std::to_string(info->sopItem->cost) : "?");
    }
};

/// A look per catalogue item of the kind, named after its icon, under child 0 of `show`.
Object* BuildLookShow(Object& parent, const char* name) {
    Object* show = engine::ui::CreateUiObject(name, &parent.transform(), {360.0f, 360.0f}, {-260.0f, 430.0f});
    engine::ui::CreateUiObject("Looks", &show->transform(), {360.0f, 360.0f});
    return show;
}

/// Fills the look previews once the catalogue is there.
void FillLooks(Object* show, const std::vector<std::shared_ptr<ShopItem>>& items) {
    engine::Transform* looksT = show ? show->transform().GetChild(0) : nullptr;
    if (!looksT || looksT->childCount() > 0) return;
    for (const auto& item : items) {
        Object* look = AddPanel(looksT->object(), item->iconPath, {320.0f, 320.0f}, {0.0f, 0.0f}, Color::White(), false);
        if (auto sprite = engine::Assets::Load<engine::Sprite>(names::kShopIconFolder + item->iconPath))
            look->GetComponent<engine::ui::Image>()->SetSprite(*sprite);
        look->SetActive(false);
    }
}

void PrepareAndOpen(ShopManager& hub) {
    PrepareShop(hub);
    hub.OpenShopPanel();
}

/// The menu opened with its shop shown: opens it once catalogue and bag are there.
class OpenShopWhenReady : public engine::Component {
public:
    void Update() override {
        if (ShopXMLloadManager::shopitemlist.empty() || BagXMLloadManager::BagItemList.empty()) return;
        if (ShopManager* hub = ShopManager::Instance.Get()) PrepareAndOpen(*hub);
        SetEnabled(false);
    }
};

}  // namespace

void PrepareShop(ShopManager& hub) {
    RegisterShopIcons();
    if (Object* panel = hub.ShopPanel.Get()) {
        auto* shop = panel->GetComponent<ShopStagePropController>();
        FillLooks(shop->StageModeShow.Get(), ShopXMLloadManager::sop1);
        FillLooks(shop->BallModeShow.Get(), ShopXMLloadManager::sop3);
    }
}

void RegisterShopIcons() {
    for (const auto& item : ShopXMLloadManager::shopitemlist) {
        const std::string path = ShopItemController::IconAsset(names::kShopIconFolder, item->iconPath);
        if (path.empty() || engine::Assets::Load<engine::Sprite>(path)) continue;
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->texture = PaintIcon(*item);
        sprite->name = item->iconPath;
        engine::Assets::Register<engine::Sprite>(path, sprite);
    }
}

void BuildLobbyShop(Object& canvas, ShopManager& hub) {
    if (!engine::Assets::HasTemplate(names::kShopTileTemplate)) {
        engine::Assets::RegisterTemplate(names::kShopTileTemplate, [](Object& root) {
            BuildTile(root);
            root.AddComponent<TileCaption>();
        });
    }
    // A menu opened directly has no bag yet: the boot scene's manager is missing.
    if (!BagXMLloadManager::Instance) Object::Create("BagXMLloadManager")->AddComponent<BagXMLloadManager>();

    // The shop button: the hub's when the lobby has one (its child 1 is the badge), else our own.
    engine::ui::Button* open = nullptr;
    if (Object* hubButton = hub.OpenShopButton.Get()) {
        open = hubButton->GetComponent<engine::ui::Button>();
        open->onClick.RemoveAllListeners();
    } else {
        open = AddButton(canvas, names::kShopButton, {220.0f, 76.0f}, {-330.0f, -900.0f}, Color(1.0f, 0.8f, 0.15f),
                         "商店", 38);
        lobbyui::ShowPicture(*AddPanel(open->object(), "Badge", {26.0f, 26.0f}, {100.0f, 30.0f}, Color(1.0f, 0.2f, 0.2f), false),
                             names::kDotSprite)
            .SetActive(false);
    }

    // The panel's backdrop leaves the preview window open: the skin preview's camera draws there.
    Object* panel = AddPanel(canvas, names::kShopLayout, {1080.0f, 1920.0f}, {0.0f, 0.0f}, Color(0.0f, 0.0f, 0.0f, 0.0f));
    const Color backdrop(0.98f, 0.86f, 0.62f);
    const float left = kPreviewCentre.x - kPreviewSize / 2, right = kPreviewCentre.x + kPreviewSize / 2;
    const float bottom = kPreviewCentre.y - kPreviewSize / 2, top = kPreviewCentre.y + kPreviewSize / 2;
    AddPanel(*panel, "BackdropTop", {1080.0f, 960.0f - top}, {0.0f, (960.0f + top) / 2}, backdrop, false);
    AddPanel(*panel, "BackdropBottom", {1080.0f, 960.0f + bottom}, {0.0f, (bottom - 960.0f) / 2}, backdrop, false);
    AddPanel(*panel, "BackdropLeft", {left + 540.0f, kPreviewSize + 2.0f}, {(left - 540.0f) / 2, kPreviewCentre.y},
             backdrop, false);
    AddPanel(*panel, "BackdropRight", {540.0f - right, kPreviewSize + 2.0f}, {(right + 540.0f) / 2, kPreviewCentre.y},
             backdrop, false);
    auto* shop = panel->AddComponent<ShopStagePropController>();
    hub.ShopPanel = panel;
    engine::Handle<ShopManager> hubHandle(&hub);
    open->onClick.AddListener([hubHandle] {
        if (ShopManager* h = hubHandle.Get()) PrepareAndOpen(*h);
    });

    AddText(*panel, "Title", {600.0f, 120.0f}, {0.0f, 860.0f}, 80, TextAnchor::MiddleCenter)->SetText("商店");
    auto* close = AddButton(*panel, "CloseButton", {200.0f, 90.0f}, {-420.0f, 860.0f}, Color::White(), "返回");
    close->onClick.AddListener([hubHandle] {
        if (ShopManager* h = hubHandle.Get()) h->CloseShopPanel();
        // The menu's figure and ball show what was picked in the shop.
        if (MainPlayAndStageController* preview = MainPlayAndStageController::instance.Get()) {
            preview->SetPlaymode();
            preview->SetStagemode();
        }
    });
    shop->CloseButton = &close->object();
    // A purchase is never a key away: Return does nothing on the shop itself.
    lobbyui::DeclareKeys(*panel, nullptr, close);
    shop->OpenShopButton = &open->object();
    Object* gold = AddPanel(*panel, "goldplane", {280.0f, 80.0f}, {380.0f, 860.0f}, Color(0.25f, 0.2f, 0.35f, 0.85f));
    lobbyui::ShowPicture(*AddPanel(*gold, "Coin", {56.0f, 56.0f}, {-100.0f, 0.0f}, Color::White(), false), names::kCoinSprite);
    engine::ui::Text* balance =
        AddText(*gold, "Gold", {180.0f, 70.0f}, {30.0f, 0.0f}, 44, TextAnchor::MiddleCenter, Color::White());
    balance->object().AddComponent<BalanceLabel>()->currency = Currency::Gold;
    shop->goldplane = gold;
    // What is left after a purchase shows in the counter itself: a line of its own under it
    // would stand there as a second gold number for the rest of the run.
    shop->gold_text = balance;

    // The detail area: the preview on the left, the price or unlock progress on the right.
    Object* window = engine::ui::CreateUiObject("PreviewWindow", &panel->transform(), {kPreviewSize, kPreviewSize},
                                                kPreviewCentre);
    Object* previewFill = AddPanel(*window, "PreviewBack", {kPreviewSize, kPreviewSize}, {0.0f, 0.0f}, kPaper, false);
    Object* stageShow = BuildLookShow(*panel, "StageModeShow");
    Object* ballShow = BuildLookShow(*panel, "BallModeShow");
    ballShow->SetActive(false);
    shop->StageModeShow = stageShow;
    shop->BallModeShow = ballShow;
    shop->PlayerMode = BuildShopSkinPreview(*window, *previewFill, kPaper);
    // A frame round the window, over the preview's edges.
    const Color frameColour(0.85f, 0.62f, 0.35f);
    for (int side = 0; side < 4; ++side) {
        const bool across = side < 2;
        const float sign = side % 2 == 0 ? 1.0f : -1.0f;
        const Vector2 size = across ? Vector2(kPreviewSize + 16.0f, 8.0f) : Vector2(8.0f, kPreviewSize + 16.0f);
        const Vector2 at = across ? Vector2(kPreviewCentre.x, kPreviewCentre.y + sign * (kPreviewSize / 2 + 4.0f))
                                  : Vector2(kPreviewCentre.x + sign * (kPreviewSize / 2 + 4.0f), kPreviewCentre.y);
        AddPanel(*panel, "PreviewFrame" + std::to_string(side + 1), size, at, frameColour, false);
    }

    auto* buy = AddButton(*panel, "ModeCost", {380.0f, 120.0f}, {230.0f, 470.0f}, Color(0.3f, 0.8f, 0.35f), "", 56);
    engine::ui::Text* price = buy->object().GetComponentInChildren<engine::ui::Text>();
    price->object().SetName("Price");
    AddText(buy->object(), "Buy", {160.0f, 40.0f}, {0.0f, 80.0f}, 30, TextAnchor::MiddleCenter)->SetText("购买");
    buy->onClick.AddListener([s = engine::Handle<ShopStagePropController>(shop)] {
        if (ShopStagePropController* c = s.Get()) c->BuyMode();
    });
    shop->ModeCost = &buy->object();
    buy->object().SetActive(false);

    Object* factor = engine::ui::CreateUiObject("FactorCost", &panel->transform(), {420.0f, 260.0f}, {230.0f, 450.0f});
    Object* sliderObject = AddPanel(*factor, "Slider", {380.0f, 40.0f}, {0.0f, 40.0f}, Color(0.8f, 0.75f, 0.7f), false);
    // The fill stretches over the track from its left edge to the value: the slider moves its
    // right anchor, so it carries no size of its own.
    Object* fill = AddPanel(*sliderObject, "Fill", {0.0f, 0.0f}, {0.0f, 0.0f}, Color(0.3f, 0.65f, 1.0f), false);
    auto* fillRect = fill->GetComponent<engine::ui::RectTransform>();
    fillRect->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    fillRect->SetSizeDelta({0.0f, 0.0f});
    auto* slider = sliderObject->AddComponent<engine::ui::Slider>();
    slider->fillRect = fillRect;
    slider->SetInteractable(false);
    auto* progress = sliderObject->AddComponent<SliderController>();
    progress->neednumTxt = AddText(*sliderObject, "Number", {380.0f, 40.0f}, {0.0f, 0.0f}, 28, TextAnchor::MiddleCenter);
    AddText(*factor, "Desc", {420.0f, 60.0f}, {0.0f, 100.0f}, 32, TextAnchor::MiddleCenter);
    auto* watch = AddButton(*factor, "adbutton", {300.0f, 80.0f}, {0.0f, -50.0f}, Color(1.0f, 0.55f, 0.3f), "看视频");
    watch->onClick.AddListener([s = engine::Handle<ShopStagePropController>(shop)] {
        if (ShopStagePropController* c = s.Get()) c->PlayerMc();
    });
    shop->adbutton = &watch->object();
    engine::ui::Text* hint = AddText(*factor, "goToAwardPanelText", {420.0f, 50.0f}, {0.0f, -50.0f}, 30,
                                     TextAnchor::MiddleCenter, Color(0.8f, 0.3f, 0.2f));
    hint->SetText("到等级奖励中领取");
    shop->goToAwardPanelText = &hint->object();
    shop->FactorCost = factor;
    factor->SetActive(false);
    engine::ui::Text* owned = AddText(*panel, "OwnText", {380.0f, 90.0f}, {230.0f, 470.0f}, 56, TextAnchor::MiddleCenter,
                                      Color(0.2f, 0.6f, 0.3f));
    owned->SetText("已拥有");
    shop->OwnText = &owned->object();
    owned->object().SetActive(false);

    // The page tabs; each one's child 0 covers it while another page is shown.
    const char* const kTabNames[] = {"球", "皮肤", "场地", "背包"};
    engine::Handle<Object>* tabs[] = {&shop->button1, &shop->button2, &shop->button3, &shop->button4};
    for (int page = 1; page <= 4; ++page) {
        auto* tab = AddPanel(*panel, "button" + std::to_string(page), {240.0f, 100.0f},
                             {-397.5f + 265.0f * static_cast<float>(page - 1), 160.0f}, Color(1.0f, 0.62f, 0.3f))
                        ->AddComponent<engine::ui::Button>();
        AddPanel(tab->object(), "Cover", {240.0f, 100.0f}, {0.0f, 0.0f}, Color(0.35f, 0.3f, 0.45f, 0.5f), false);
        AddText(tab->object(), "Label", {240.0f, 100.0f}, {0.0f, 0.0f}, 46, TextAnchor::MiddleCenter, Color::White())
            ->SetText(kTabNames[page - 1]);
        tab->onClick.AddListener([s = engine::Handle<ShopStagePropController>(shop), page] {
            if (ShopStagePropController* c = s.Get()) c->openWitchPage(page);
        });
        *tabs[page - 1] = &tab->object();
    }

    // The grid: its content hangs from the view's top-left corner, the tiles' origin; scrolling
    // back to the top is an anchored y of 0.
    Object* view = AddPanel(*panel, names::kShopScrollView, {1060.0f, 1000.0f}, {0.0f, -400.0f},
                            Color(1.0f, 1.0f, 1.0f, 0.35f));
    view->AddComponent<engine::ui::RectMask2D>();
    Object* content = engine::ui::CreateUiObject("Content", &view->transform(), {1060.0f, 1000.0f});
    auto* contentRect = content->GetComponent<engine::ui::RectTransform>();
    contentRect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    contentRect->SetPivot({0.0f, 1.0f});
    contentRect->SetAnchoredPosition({0.0f, 0.0f});
    // The grid scrolls up and down; a drag on the rest of the panel scrolls it too.
    auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
    scroll->content = contentRect;
    scroll->viewport = view->GetComponent<engine::ui::RectTransform>();
    scroll->horizontal = false;
    panel->AddComponent<UScrollbarController>();
    auto* grid = view->AddComponent<ShopItemController>();
    grid->content = content;

    // The shop's video, with its close button; watched to its end it counts one ad.
    Object* video = AddPanel(*panel, names::kShopVideo, {1080.0f, 1920.0f}, {0.0f, 0.0f}, Color(0.05f, 0.05f, 0.1f, 0.92f));
    Object* clip = engine::ui::CreateUiObject("Video", &video->transform(), {960.0f, 540.0f});
    auto* player2 = clip->AddComponent<engine::ui::VideoPlayer>();
    player2->clip = "shopvideo";
    player2->clipLength = kShopClipSeconds;
    AddText(*video, "Playing", {900.0f, 100.0f}, {0.0f, 0.0f}, 50, TextAnchor::MiddleCenter, Color::White())
        ->SetText("视频播放中…");
    auto* stop = AddButton(*video, "Close", {200.0f, 90.0f}, {420.0f, 860.0f}, Color::White(), "关闭");
    stop->onClick.AddListener([s = engine::Handle<ShopStagePropController>(shop)] {
        if (ShopStagePropController* c = s.Get()) c->CloseMc();
    });
    shop->m_vdieo = video;
    lobbyui::DeclareKeys(*video, nullptr, stop);
    video->SetActive(false);

    Object* tip = AddPanel(*panel, "tipPanel", {800.0f, 110.0f}, {0.0f, 0.0f}, Color(0.2f, 0.1f, 0.3f, 0.85f));
    AddText(*tip, "Text", {780.0f, 100.0f}, {0.0f, 0.0f}, 48, TextAnchor::MiddleCenter, Color::White());
    shop->tipPanel = tip;
    tip->SetActive(false);
    panel->SetActive(false);

    // Picking another item while one is on trial ends the trial: asked first.
    Object* choose = AddPanel(canvas, names::kShopChoosePanel, {860.0f, 420.0f}, {0.0f, 0.0f}, Color::White());
    AddText(*choose, "Question", {800.0f, 140.0f}, {0.0f, 90.0f}, 46, TextAnchor::MiddleCenter)
        ->SetText("正在试用中，确定要更换吗？");
    auto* sure = AddButton(*choose, "Sure", {260.0f, 100.0f}, {-170.0f, -100.0f}, Color(0.3f, 0.8f, 0.35f), "确定");
    sure->onClick.AddListener([hubHandle] {
        if (ShopManager* h = hubHandle.Get()) h->SureShowChange();
    });
    auto* cancel = AddButton(*choose, "Cancel", {260.0f, 100.0f}, {170.0f, -100.0f}, Color(0.85f, 0.85f, 0.85f), "取消");
    cancel->onClick.AddListener([hubHandle] {
        if (ShopManager* h = hubHandle.Get()) h->CloseChooseChangView();
    });
    hub.choosePanel = choose;
    lobbyui::DeclareKeys(*choose, sure, cancel);
    choose->SetActive(false);
}

void OpenLobbyShopWhenReady(Object& canvas) { canvas.AddComponent<OpenShopWhenReady>(); }

}  // namespace tumble
