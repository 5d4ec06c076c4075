#include "scenes/LobbyStrength.h"

#include <string>

#include "core/Names.h"
#include "lobby/TimerController.h"
#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "lobby/BalanceLabel.h"
#include "rewards/BuyStrengthPanelView.h"
#include "records/LoadStrengthXML.h"
#include "rewards/LobbyStartOrder.h"
#include "rewards/StrengthPanelController.h"
#include "rewards/ToolTipsController.h"
#include "rewards/TurnRefrshTimeController.h"
#include "scenes/LobbyUi.h"

namespace tumble {
namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;
using engine::ui::TextAnchor;

using lobbyui::kInk;
const Color kPaper(1.0f, 0.97f, 0.9f);
const Color kGold(0.85f, 0.6f, 0.05f);

engine::ui::Text* Label(Object& parent, const char* name, Vector2 size, Vector2 position, int fontSize,
                        TextAnchor alignment, Color colour, const std::string& text = {}) {
    return lobbyui::AddLabel(parent, name, size, position, fontSize, text, alignment, colour);
}

engine::ui::Button* LabelledButton(Object& parent, const char* name, Vector2 size, Vector2 position, Color colour,
                                   const char* label, int fontSize = 44) {
    return lobbyui::AddButton(parent, name, size, position, colour, label, fontSize);
}

/// The meter: a dark pill (the count turns white below the maximum and red at it) that opens
/// the tooltip, with a plus button for the purchase panel.
StrengthPanelController& BuildMeter(Object& canvas) {
    Object* pill = lobbyui::AddPanel(canvas, names::kStrengthMeter, {300.0f, 70.0f}, {-370.0f, 400.0f}, kInk);
    auto& meter = *pill->AddComponent<StrengthPanelController>();
    engine::ui::Text* title =
        Label(*pill, "Title", {90.0f, 64.0f}, {-100.0f, 0.0f}, 34, TextAnchor::MiddleCenter, Color(0.55f, 0.9f, 0.6f), "体力");
    // Longer in other languages: the word shrinks to the pill.
    title->resizeTextForBestFit = true;
    title->resizeTextMinSize = 18;
    meter.NowStrengthText = Label(*pill, "Num", {130.0f, 64.0f}, {15.0f, 0.0f}, 40, TextAnchor::MiddleRight, Color::White(), "0");
    // The balance from the first frame on; the meter itself shows every change, in its colours.
    meter.NowStrengthText.Get()->object().AddComponent<BalanceLabel>()->currency = Currency::Strength;
    auto* tips = pill->AddComponent<engine::ui::Button>();
    engine::Handle<StrengthPanelController> self(&meter);
    tips->onClick.AddListener([self] {
        if (StrengthPanelController* m = self.Get()) m->SetToolTips();
    });
    auto* add = LabelledButton(*pill, names::kStrengthAddButton, {60.0f, 60.0f}, {115.0f, 0.0f},
                               Color(1.0f, 0.80f, 0.15f), "+", 48);
    add->onClick.AddListener([self] {
        if (StrengthPanelController* m = self.Get()) m->OpenBuyPanel();
    });

    // Drawn with the balances, under every lobby panel built before it.
    if (Object* candy = Object::Find(std::string(names::kCanvas) + "/" + names::kCandyBalance))
        pill->transform().SetSiblingIndex(candy->transform().GetSiblingIndex() + 1);
    return meter;
}

/// The tooltip under the meter: the rate, the time to the next point and to full; a tap closes it.
void BuildTips(Object& canvas, StrengthPanelController& meter) {
    Object* panel = lobbyui::AddPanel(canvas, names::kStrengthTips, {560.0f, 260.0f}, {-250.0f, 230.0f}, Color::White());
    auto* tips = panel->AddComponent<ToolTipsController>();
    // The rate stands in the tooltip from the start: a full meter's tip shows it too.
    tips->NowStrengthTime =
        Label(*panel, "Rate", {520.0f, 60.0f}, {0.0f, 80.0f}, 38, TextAnchor::MiddleCenter, kInk, "1点/5分");
    Label(*panel, "NextTitle", {280.0f, 60.0f}, {-120.0f, 10.0f}, 34, TextAnchor::MiddleLeft, kInk, "下一点");
    tips->nextTimes = Label(*panel, "Next", {220.0f, 60.0f}, {150.0f, 10.0f}, 38, TextAnchor::MiddleRight, kInk);
    Label(*panel, "FullTitle", {280.0f, 60.0f}, {-120.0f, -70.0f}, 34, TextAnchor::MiddleLeft, kInk, "全部恢复");
    tips->MaxTimes = Label(*panel, "Full", {220.0f, 60.0f}, {150.0f, -70.0f}, 38, TextAnchor::MiddleRight, kInk);
    auto* close = panel->AddComponent<engine::ui::Button>();
    engine::Handle<StrengthPanelController> self(&meter);
    close->onClick.AddListener([self] {
        if (StrengthPanelController* m = self.Get()) m->CloseToolTips();
    });
    lobbyui::DeclareKeys(*panel, nullptr, close);
    panel->SetActive(false);
    meter.tipsPanel = panel;
}

/// The purchase panel: points, price, the day's count, buy and back.
void BuildBuyPanel(Object& canvas, StrengthPanelController& meter) {
    // Hidden before the view starts: it reads the day's purchases when first opened, after the
    // lobby's day reset.
    Object* panel = lobbyui::AddPanel(canvas, names::kBuyStrengthPanel, {800.0f, 720.0f}, {0.0f, 0.0f}, kPaper);
    panel->SetActive(false);
    auto* view = panel->AddComponent<BuyStrengthPanelView>();
    Label(*panel, "Title", {700.0f, 100.0f}, {0.0f, 270.0f}, 60, TextAnchor::MiddleCenter, kInk, "购买体力");
    Label(*panel, "StrengthTitle", {300.0f, 80.0f}, {-140.0f, 140.0f}, 44, TextAnchor::MiddleLeft, kInk, "体力");
    view->CostStrengthNumText =
        Label(*panel, "StrengthNum", {260.0f, 80.0f}, {160.0f, 140.0f}, 52, TextAnchor::MiddleRight, Color(0.2f, 0.6f, 0.3f));
    Label(*panel, "GoldTitle", {300.0f, 80.0f}, {-140.0f, 40.0f}, 44, TextAnchor::MiddleLeft, kInk, "金币");
    view->CostGoldText = Label(*panel, "GoldNum", {260.0f, 80.0f}, {160.0f, 40.0f}, 52, TextAnchor::MiddleRight, kGold);
    Label(*panel, "TimesTitle", {300.0f, 70.0f}, {-140.0f, -60.0f}, 38, TextAnchor::MiddleLeft, kInk, "今日购买");
    view->BuyStrengthTimesText = Label(*panel, "Times", {260.0f, 70.0f}, {160.0f, -60.0f}, 44, TextAnchor::MiddleRight, kInk);

    auto* buy = LabelledButton(*panel, names::kBuyStrengthButton, {420.0f, 120.0f}, {0.0f, -180.0f},
                               Color(1.0f, 0.80f, 0.15f), "购买", 52);
    view->BuyStrengthButton = buy;
    engine::Handle<BuyStrengthPanelView> handle(view);
    buy->onClick.AddListener([handle] {
        if (BuyStrengthPanelView* v = handle.Get()) v->BuyStrengthNum();
    });
    auto* close = LabelledButton(*panel, names::kBuyStrengthClose, {260.0f, 90.0f}, {0.0f, -300.0f},
                                 Color(0.92f, 0.9f, 0.97f), "返回");
    close->onClick.AddListener([handle] {
        if (BuyStrengthPanelView* v = handle.Get()) v->CloseBuyPanel();
    });
    lobbyui::DeclareKeys(*panel, buy, close);
    meter.BuyPanel = panel;
}

}  // namespace

void BuildLobbyStrength(Object& canvas) {
    // A menu opened directly reads the price table itself.
    if (LoadStrengthXML::SterngthList.empty()) {
        Object* readers = Object::Find(names::kConfigReaders);
        if (!readers) readers = Object::Create(names::kConfigReaders);
        readers->AddComponent<LoadStrengthXML>();
    }
    // The lobby's clock: strength regeneration, the time away and the play time.
    if (!engine::World::FindFirst<TimerController>()) Object::Create(names::kAppClock)->AddComponent<TimerController>();

    auto* dayReset = Object::Create(names::kDayReset)->AddComponent<TurnRefrshTimeController>();
    StrengthPanelController* meter = &BuildMeter(canvas);
    BuildTips(canvas, *meter);
    BuildBuyPanel(canvas, *meter);

    if (LobbyStartOrder* order = LobbyStartOrder::InScene()) {
        engine::Handle<TurnRefrshTimeController> reset(dayReset);
        order->Add(LobbyStartStep::DayReset, [reset] {
            if (auto* c = reset.Get()) c->RunDayReset();
        });
        engine::Handle<StrengthPanelController> strength(meter);
        order->Add(LobbyStartStep::StrengthAndGold, [strength] {
            if (auto* c = strength.Get()) c->StartMeter();
        });
    }
}

}  // namespace tumble
