/*
 * Builds the seven-day sign-in from plain UI objects and wires its buttons to the calendar and the
 * panel's controller. The calendar is created first and its run is queued as a lobby start step;
 * then come the open button and a hidden panel, whose day tiles and claim buttons are handed to
 * the controller, and the panel itself to the hub. Clicks travel through handles, so a callback
 * whose target is gone does nothing. A menu opened straight on the sign-in uses a polling
 * component instead, which waits for its tables, runs the calendar and then asks the hub to open
 * the panel.
 */
#include "scenes/LobbySignIn.h"

#include <string>

#include "core/Names.h"
#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "host/RewardSlots.h"
#include "lobby/ShopManager.h"
#include "records/ShopXMLloadManager.h"
#include "rewards/LoadSevenDays.h"
#include "rewards/LobbyStartOrder.h"
#include "rewards/SevenDaysController.h"
#include "rewards/SevenDaysTimerLog.h"
#include "scenes/LobbyShop.h"
#include "scenes/LobbyUi.h"

namespace tumble {
namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;
using engine::ui::TextAnchor;

using lobbyui::kInk;
// Sized by the calendar's week length: a shorter week would not compile, a longer one would leave
// null names for BuildDay to pass to SetText.
const char* const kDayNames[SevenDaysTimerLog::kDaysPerWeek] = {"第1天", "第2天", "第3天", "第4天",
                                                                "第5天", "第6天", "第7天"};

/// A centred label in the lobby's ink unless told otherwise.
engine::ui::Text* AddText(Object& parent, std::string name, Vector2 size, Vector2 position, int fontSize,
                          Color colour = kInk) {
    return lobbyui::AddText(parent, std::move(name), size, position, fontSize, TextAnchor::MiddleCenter, colour);
}
using lobbyui::AddButton;
using lobbyui::AddPanel;

/// One day: 0 today's glow, 1 and 2 the reward pictures (each with its label), 3 the day's name,
/// 4 the claimed cover.
void BuildDay(Object& days, int i) {
    // Four days above, three below, each row centred on x 0 with a step of 230. Index 3 lands at x
    // 345, y 170; index 5 is column 1 of the lower row, at x 0, y -150.
    const int row = i < 4 ? 0 : 1;
    const int column = row == 0 ? i : i - 4;
    const float x = row == 0 ? -345.0f + 230.0f * static_cast<float>(column) : -230.0f + 230.0f * static_cast<float>(column);
    const float y = row == 0 ? 170.0f : -150.0f;
    Object* day = AddPanel(days, "Day" + std::to_string(i + 1), {210.0f, 290.0f}, {x, y}, Color(1.0f, 0.97f, 0.9f), false);
    AddPanel(*day, "Today", {210.0f, 290.0f}, {0.0f, 0.0f}, Color(1.0f, 0.84f, 0.25f), false)->SetActive(false);
    Object* first = AddPanel(*day, "Award1", {120.0f, 120.0f}, {0.0f, 25.0f}, Color::White(), false);
    AddText(*first, "Label", {200.0f, 44.0f}, {0.0f, -90.0f}, 30);
    Object* second = AddPanel(*day, "Award2", {64.0f, 64.0f}, {62.0f, 85.0f}, Color::White(), false);
    AddText(*second, "Label", {100.0f, 30.0f}, {0.0f, -42.0f}, 22);
    // Hiding the second picture hides its label too, since the label is its child.
    second->SetActive(false);
    AddText(*day, "Name", {200.0f, 46.0f}, {0.0f, 118.0f}, 32)->SetText(kDayNames[i]);
    // Added last so it draws over the whole tile; at 0.6 alpha the rewards still show through.
    Object* claimed = AddPanel(*day, "Claimed", {210.0f, 290.0f}, {0.0f, 0.0f}, Color(0.25f, 0.2f, 0.35f, 0.6f), false);
    AddText(*claimed, "Text", {200.0f, 60.0f}, {0.0f, 0.0f}, 40, Color::White())->SetText("已领取");
    claimed->SetActive(false);
}

/// Waits for the tables a directly opened menu reads, then works the calendar out again from
/// them and opens the panel.
class OpenSignInLater : public engine::Component {
public:
    void Update() override {
        // Both tables must have rows; until then every frame returns here and tries again.
        if (done_ || LoadSevenDays::SevenDaysList.empty() || ShopXMLloadManager::shopitemlist.empty()) return;
        // Set before the work, so this happens once: if the hub is missing at that moment, the
        // panel is not tried again.
        done_ = true;
        if (SevenDaysTimerLog* log = SevenDaysTimerLog::Instance.Get()) log->RunStart();
        RegisterShopIcons();
        if (ShopManager* hub = ShopManager::Instance.Get()) hub->OpenSevenDaysPanel();
    }

private:
    bool done_ = false;
};

/// The scene's start order. While the scene is being built its components have not woken yet,
/// so the order is found by its object's name rather than through its Instance.
}  // namespace

void BuildLobbySignIn(Object& canvas, ShopManager& hub) {
    auto* calendar = Object::Create(names::kSevenDaysTimerLog)->AddComponent<SevenDaysTimerLog>();
    // Without a start order no step is queued, and RunStart is left to OpenSignInLater.
    if (LobbyStartOrder* order = LobbyStartOrder::InScene()) {
        engine::Handle<SevenDaysTimerLog> handle(calendar);
        order->Add(LobbyStartStep::SignInAndWheel, [handle] {
            if (SevenDaysTimerLog* c = handle.Get()) c->RunStart();
        });
    }

    // The lobby's sign-in button, beside the name field; drawn first, beneath every panel.
    auto* open = AddButton(canvas, names::kSevenDaysOpenButton, {180.0f, 90.0f}, {250.0f, 690.0f}, Color::White(), "签到");
    open->object().transform().SetSiblingIndex(0);
    engine::Handle<ShopManager> hubHandle(&hub);
    open->onClick.AddListener([hubHandle] {
        // The catalogue may have arrived after the menu was built, so pictures are registered
        // before the panel shows; those already registered are skipped.
        RegisterShopIcons();
        if (ShopManager* h = hubHandle.Get()) h->OpenSevenDaysPanel();
    });

    // The panel wakes at its first showing, when the calendar has long run.
    Object* panel = AddPanel(canvas, names::kSevenDaysPanel, {1000.0f, 1100.0f}, {0.0f, -60.0f},
                             Color(0.98f, 0.86f, 0.62f));
    // Switched off before the controller is added, so the fields assigned below are set by the
    // time it wakes.
    panel->SetActive(false);
    auto* signIn = panel->AddComponent<SevenDaysController>();
    // The doubled reward is paid through this slot on the hub's object; the button below only
    // calls DoubleAdButtonClick.
    RewardSlots::On(hub.object())
        .Set(SevenDaysController::kDoubleSlot, *signIn, [](SevenDaysController& c) { c.PayDoubledClaim(); });
    AddText(*panel, "Title", {700.0f, 110.0f}, {0.0f, 470.0f}, 72)->SetText("七日签到");
    Object* days = engine::ui::CreateUiObject(names::kSevenDaysDays, &panel->transform(), {1000.0f, 700.0f}, {0.0f, 20.0f});
    // Tiles are added in day order, so child i of the container is day i + 1.
    for (int i = 0; i < SevenDaysTimerLog::kDaysPerWeek; ++i) BuildDay(*days, i);
    signIn->AwardPanel = days;

    engine::Handle<SevenDaysController> handle(signIn);
    auto* doubled = AddButton(*panel, names::kSevenDaysDoubleButton, {360.0f, 110.0f}, {-200.0f, -430.0f},
                              Color(1.0f, 0.80f, 0.15f), "双倍领取");
    doubled->onClick.AddListener([handle] {
        if (SevenDaysController* c = handle.Get()) c->DoubleAdButtonClick();
    });
    auto* plain = AddButton(*panel, names::kSevenDaysNormalButton, {300.0f, 110.0f}, {220.0f, -430.0f},
                            Color(0.33f, 0.75f, 0.42f), "领取");
    plain->onClick.AddListener([handle] {
        if (SevenDaysController* c = handle.Get()) c->NormalButtonClick();
    });
    signIn->DoubleADButton = doubled;
    signIn->NormalButton = plain;
    auto* close = AddButton(*panel, names::kSevenDaysCloseButton, {90.0f, 90.0f}, {440.0f, 490.0f},
                            Color(1.0f, 0.45f, 0.42f), "X");
    close->onClick.AddListener([handle] {
        if (SevenDaysController* c = handle.Get()) c->CloseSevenDaysPanel();
    });
    hub.SevenDaysPanel = panel;
    // Return goes to the plain claim, not the doubled one.
    lobbyui::DeclareKeys(*panel, plain, close);

}

void OpenLobbySignInWhenReady() { Object::Create("OpenSignIn")->AddComponent<OpenSignInLater>(); }

}  // namespace tumble
