#include "scenes/SlotMachineScene.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "core/Names.h"
#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "lobby/BalanceLabel.h"
#include "match/HudTemplates.h"
#include "rewards/SlotMachineController.h"
#include "scenes/BuffPictures.h"
#include "scenes/DrawSceneParts.h"
#include "scenes/LobbyUi.h"
#include "scenes/StageHooks.h"

namespace tumble {
namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;
using namespace drawscene;

using lobbyui::kInk;
const Color kCoin(1.0f, 0.8f, 0.15f);
const Color kBoughtBand(0.2f, 0.7f, 0.35f, 0.85f);

/// The machine as it was drawn: the buttons' places are given on this background.
constexpr Vector2 kBackground{1040.0f, 794.0f};
constexpr float kWindowWidth = 840.0f;  ///< a fifth of it is one cell
constexpr float kWindowY = 140.0f;
constexpr int kCellsPerReel = 12;       ///< the rest position 10, plus two

engine::ui::RectTransform* RectOf(Object& o) { return o.GetComponent<engine::ui::RectTransform>(); }

/// A white shape on a clear square, tinted by its image: a disc for the coins, a triangle
/// pointing up for the arrow.
engine::Sprite Shape(bool triangle) {
    constexpr int kSize = 32;
    auto image = ShapeImage(kSize, Color::White(), [triangle](float dx, float y, float c) {
        return triangle ? std::fabs(dx) <= c * y / (kSize - 1) : std::hypot(dx, y - c) <= c;
    });
    image->Touch();
    engine::Sprite sprite;
    sprite.texture = image;
    return sprite;
}

Object* Coin(Object& parent, std::string name, Vector2 size, Vector2 position) {
    Object* coin = Panel(parent, std::move(name), size, position, kCoin, false);
    coin->GetComponent<engine::ui::Image>()->SetSprite(Shape(false));
    return coin;
}

/// The "bought" mark: a band with its word, hidden until the reel is bought.
void BoughtMark(Object& parent, Vector2 size, Vector2 position) {
    Object* mark = Panel(parent, names::kSlotBoughtMark, size, position, kBoughtBand, false);
    Label(*mark, "Text", size, {0.0f, 0.0f}, 30, "已购买", Color::White());
    mark->SetActive(false);
}

/// One reel: a column of icon cells laid out by its grid, hanging from its top edge, so that
/// its rest position n puts cell n in the window.
Object* BuildReel(Object& window, int reel, float cell) {
    Object* o = engine::ui::CreateUiObject(names::kSlotReelPrefix + std::to_string(reel), &window.transform(),
                                           {cell, cell * kCellsPerReel});
    engine::ui::RectTransform* rect = RectOf(*o);
    rect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    rect->SetPivot({0.5f, 1.0f});
    auto* grid = o->AddComponent<engine::ui::GridLayoutGroup>();
    grid->constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 1;
    grid->cellSize = {cell, cell};
    for (int n = 0; n < kCellsPerReel; ++n) {
        Object* c = Panel(*o, "Cell" + std::to_string(n), {cell, cell}, {0.0f, 0.0f}, Color::White(), false);
        // The caption keeps a gap to the next reel's: a long one is drawn smaller instead, but
        // never so small that it cannot be read from arm's length.
        engine::ui::Text* caption =
            Label(*c, names::kSlotCellDes, {268.0f, 42.0f}, {0.0f, -cell * 0.5f + 22.0f}, 30, "", Color::White());
        caption->resizeTextForBestFit = true;
        caption->resizeTextMinSize = 18;
        BoughtMark(*c, {cell, 40.0f}, {0.0f, cell * 0.5f - 20.0f});
    }
    return o;
}

}  // namespace

void BuildSlotMachineScene() {
    RegisterBuffPictures();
    AddCameraAndReaders(Color(0.55f, 0.45f, 0.85f));

    Object* canvas = engine::ui::CreateCanvas(names::kSlotMachineCanvas);
    auto* machine = canvas->AddComponent<SlotMachineController>();
    machine->canvas = RectOf(*canvas);
    // A machine opened on its own waits for the buff table before its first spin.
    machine->SetEnabled(false);
    Object::Create("MachineStart")->AddComponent<StartWhenTablesRead>()->target = machine;

    Label(*canvas, "Title", {900.0f, 130.0f}, {0.0f, 870.0f}, 90, "幸运老虎机", Color::White());
    Object* purse = Panel(*canvas, "MyGold", {360.0f, 84.0f}, {0.0f, 730.0f}, Color::White(), false);
    Label(*purse, "Title", {120.0f, 70.0f}, {-110.0f, 0.0f}, 36, "金币", Color(0.85f, 0.6f, 0.05f));
    machine->coinText = Label(*purse, "Num", {200.0f, 70.0f}, {60.0f, 0.0f}, 44, "0", kInk,
                              engine::ui::TextAnchor::MiddleRight);
    machine->coinText.Get()->object().AddComponent<BalanceLabel>()->currency = Currency::Gold;

    Object* bg = Panel(*canvas, "bg", kBackground, {0.0f, 180.0f}, Color(0.95f, 0.35f, 0.45f), false);
    machine->bg = RectOf(*bg);
    Label(*bg, "Hint", {980.0f, 60.0f}, {0.0f, 330.0f}, 38, "点选转盘买下增益，带进下一局比赛", Color::White());

    // The window and its reels.
    Object* window = Panel(*bg, names::kSlotMask, {kWindowWidth, kWindowWidth / 5.0f}, {0.0f, kWindowY},
                           Color(0.18f, 0.1f, 0.3f), false);
    window->AddComponent<engine::ui::RectMask2D>();
    machine->maskPanel = RectOf(*window);
    const float cell = kWindowWidth / 5.0f;
    for (int reel = 0; reel < SlotMachineController::kReelCount; ++reel)
        machine->SlotList.emplace_back(RectOf(*BuildReel(*window, reel, cell)));

    // Under the window, each reel's price beside its coin; the row spans the window, so a coin
    // placed at a reel's x stands under that reel. It keeps below the band a bought reel shows
    // under the window, so "bought" never covers the price.
    Object* priceRow = engine::ui::CreateUiObject("PriceRow", &bg->transform(), {kWindowWidth, 60.0f},
                                                  {0.0f, kWindowY - cell * 0.5f - 100.0f});
    for (int reel = 0; reel < SlotMachineController::kReelCount; ++reel) {
        Object* coin = Coin(*priceRow, "priceCoin" + std::to_string(reel), {44.0f, 44.0f}, {0.0f, 0.0f});
        engine::ui::RectTransform* rect = RectOf(*coin);
        rect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        machine->priceCoins.emplace_back(rect);
        machine->prices.emplace_back(Label(*coin, "price", {140.0f, 50.0f}, {90.0f, 0.0f}, 40, "", Color::White(),
                                           engine::ui::TextAnchor::MiddleLeft));
    }

    // The answer boxes over the window: a tap buys what the reel shows.
    const float third = kWindowWidth / 3.0f;
    for (int reel = 0; reel < SlotMachineController::kReelCount; ++reel) {
        Object* box = Panel(*bg, names::kSlotAnswerPrefix + std::to_string(reel), {cell + 24.0f, cell + 24.0f},
                            {-kWindowWidth * 0.5f + third * (0.5f + static_cast<float>(reel)), kWindowY},
                            Color(1.0f, 1.0f, 1.0f, 0.01f));
        BoughtMark(*box, {cell + 24.0f, 44.0f}, {0.0f, -(cell + 24.0f) * 0.5f - 26.0f});
        auto* buy = box->AddComponent<engine::ui::Button>();
        buy->onClick.AddListener([machine, reel] {
            if (reel == 0) machine->leftClick();
            else if (reel == 1) machine->midClick();
            else machine->rightClick();
        });
        machine->answerList.emplace_back(RectOf(*box));
    }

    // The reroll with its price, and the picture that stands in for it while it is not offered.
    engine::ui::Button* reroll = Button(*bg, names::kSlotRerollButton, {280.0f, 110.0f}, {0.0f, 0.0f},
                                        Color(1.0f, 0.85f, 0.3f), "刷新");
    reroll->onClick.AddListener([machine] { machine->UpdateClick(); });
    machine->updateButton = RectOf(reroll->object());
    Object* rerollCoin = Coin(*bg, "updatePriceCoin", {40.0f, 40.0f}, {-30.0f, -165.0f});
    Label(*rerollCoin, "Text", {100.0f, 44.0f}, {78.0f, 0.0f}, 32, std::to_string(SlotMachineController::kRerollPrice),
          Color::White(), engine::ui::TextAnchor::MiddleLeft);
    machine->updatePriceCoin = RectOf(*rerollCoin);
    Object* arrow = Panel(*bg, "arrow", {44.0f, 32.0f}, {0.0f, 0.0f}, Color(1.0f, 0.95f, 0.6f), false);
    arrow->GetComponent<engine::ui::Image>()->SetSprite(Shape(true));
    machine->arrow = RectOf(*arrow);
    Object* down = Panel(*bg, "downImage", {280.0f, 60.0f}, {0.0f, 0.0f}, Color(0.7f, 0.65f, 0.75f), false);
    Label(*down, "Text", {280.0f, 60.0f}, {0.0f, 0.0f}, 32, "转动中", Color::White());
    // The machine puts the bar at the panel's lower edge: it stands on that edge, inside the panel.
    RectOf(*down)->SetPivot({0.5f, 0.0f});
    machine->downImage = RectOf(*down);

    engine::ui::Button* all = Button(*bg, names::kSlotBuyAllButton, {280.0f, 110.0f}, {250.0f, -245.0f},
                                     Color(0.55f, 0.85f, 0.55f), "全部购买");
    all->onClick.AddListener([machine] { machine->allBuyClick(); });

    engine::ui::Button* close = Button(*canvas, names::kSlotCloseButton, {520.0f, 150.0f}, {0.0f, -480.0f},
                                       Color(1.0f, 0.80f, 0.15f), "开始比赛", 60);
    close->onClick.AddListener([machine] { machine->CloseMachine(); });
    // Why a tap did nothing: a buy or a reroll the gold cannot pay.
    machine->tipText = Label(*canvas, "Tip", {900.0f, 80.0f}, {0.0f, -630.0f}, 46, "当前金币数量不足", Color(1.0f, 0.95f, 0.4f));
    machine->tipText.Get()->raycastTarget = false;
    machine->tipText.Get()->object().SetActive(false);
    engine::ui::Button* back = Button(*canvas, names::kSlotBackButton, {220.0f, 100.0f}, {-390.0f, 870.0f},
                                      Color::White(), "返回", 44);
    back->onClick.AddListener([machine] { machine->OnBackClick(); });
    lobbyui::DeclareKeys(*canvas, close, back);
}

}  // namespace tumble
