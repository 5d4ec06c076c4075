#include "scenes/LobbyGold.h"

#include <memory>
#include <string>

#include "core/Names.h"
#include "lobby/TimerController.h"
#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "host/RewardSlots.h"
#include "lobby/HubGoldPanels.h"
#include "lobby/ShopManager.h"
#include "match/CoinController.h"
#include "rewards/CandyToBuyGoldController.h"
#include "rewards/GoldAwardController.h"
#include "records/LoadAllGoldXML.h"
#include "rewards/LobbyStartOrder.h"
#include "rewards/TimeAwardController.h"
#include "scenes/LobbyUi.h"

namespace tumble {
namespace {
using engine::Color;
using engine::Object;
using engine::Vector2;
using engine::ui::TextAnchor;

using lobbyui::kInk;
const Color kGold(0.85f, 0.6f, 0.05f);
const Color kSun(1.0f, 0.80f, 0.15f);
const Color kSheet(1.0f, 0.97f, 0.88f);

/// A label in the lobby's ink, centred unless told otherwise.
engine::ui::Text* AddText(Object& parent, const char* name, Vector2 size, Vector2 position, int fontSize,
                          Color colour = kInk, TextAnchor alignment = TextAnchor::MiddleCenter) {
    return lobbyui::AddText(parent, name, size, position, fontSize, alignment, colour);
}
using lobbyui::AddButton;
using lobbyui::AddPanel;

/// The hub's way to the online-gold button and the offline offer this builder makes.
class LobbyGoldPanels final : public HubGoldPanels {
public:
    LobbyGoldPanels(GoldAwardController& online, TimeAwardController& offer) : online_(&online), offer_(&offer) {}

    int OnlinePot() const override { return GoldAwardController::GoldNum; }
    void GrantOnlineAdBonus() override {
        if (GoldAwardController* button = online_.Get()) {
            button->maxNum = false;
            button->GrantAdBonus();
        }
    }
    void ClaimOnlinePot(int kind) override {
        if (GoldAwardController* button = online_.Get()) button->GetGoldAward(kind);
    }
    void OfferOffline(int seconds) override {
        TimeAwardController* offer = offer_.Get();
        if (!offer) return;
        offer->object().SetActive(true);
        offer->GetOfflinTime(seconds);
    }

private:
    engine::Handle<GoldAwardController> online_;
    engine::Handle<TimeAwardController> offer_;
};
static_assert(GoldAwardController::kRewardSlot == HubGoldPanels::kOnlineGoldSlot);

/// The offline-gold offer: child 0 the title, child 1 the away line (its child 0 the time),
/// then the two amounts and the two claims.
TimeAwardController* BuildOfflinePanel(Object& canvas, ShopManager& hub) {
    Object* panel = AddPanel(canvas, names::kOfflineGoldPanel, {860.0f, 760.0f}, {0.0f, 120.0f}, kSheet);
    AddText(*panel, "Title", {800.0f, 110.0f}, {0.0f, 290.0f}, 64)->SetText("离线奖励");
    Object* away = engine::ui::CreateUiObject("AwayLine", &panel->transform(), {800.0f, 80.0f}, {0.0f, 180.0f});
    AddText(*away, "Time", {480.0f, 80.0f}, {170.0f, 0.0f}, 44, kInk, TextAnchor::MiddleLeft);
    AddText(*away, "Label", {220.0f, 80.0f}, {-190.0f, 0.0f}, 44, kInk, TextAnchor::MiddleRight)->SetText("离开了");
    auto* offer = panel->AddComponent<TimeAwardController>();
    offer->goldaward = AddText(*panel, "goldaward", {400.0f, 120.0f}, {0.0f, 50.0f}, 90, kGold);
    offer->doubleaward = AddText(*panel, "doubleaward", {300.0f, 70.0f}, {200.0f, -210.0f}, 40, kGold);
    auto* claim = AddButton(*panel, names::kOfflineGoldClaim, {320.0f, 120.0f}, {-200.0f, -120.0f},
                            Color(0.92f, 0.9f, 0.97f), "领取");
    auto* boost = AddButton(*panel, names::kOfflineGoldBoost, {320.0f, 120.0f}, {200.0f, -120.0f}, kSun, "看视频领取",
                            40);
    engine::Handle<TimeAwardController> self(offer);
    claim->onClick.AddListener([self] {
        if (TimeAwardController* c = self.Get()) c->GetNormolGoldAward();
    });
    boost->onClick.AddListener([self] {
        if (TimeAwardController* c = self.Get()) c->GetGoldAward();
    });
    // The plain claim is the offer's only way out, so Escape takes it too.
    lobbyui::DeclareKeys(*panel, claim, claim);
    panel->SetActive(false);
    hub.officeTimeAwardPanel = panel;
    RewardSlots::On(hub.object())
        .Set(TimeAwardController::kRewardSlot, *offer, [](TimeAwardController& c) { c.GetDoubleGoldAward(); });
    return offer;
}

/// The online-gold claim panel: child 0 the title, child 1 the coin, child 2 the amount, then
/// the claim, the ad claim and the close.
void BuildClaimPanel(Object& canvas, ShopManager& hub) {
    Object* panel = AddPanel(canvas, names::kOnlineGoldClaimPanel, {860.0f, 700.0f}, {0.0f, 120.0f}, kSheet);
    AddText(*panel, names::kOnlineGoldTitle, {800.0f, 110.0f}, {0.0f, 260.0f}, 70)->SetText("在线奖励");
    Object* coin = &lobbyui::ShowPicture(*AddPanel(*panel, "Coin", {120.0f, 120.0f}, {0.0f, 130.0f}, Color::White()),
                                         names::kCoinSprite);
    coin->GetComponent<engine::ui::Image>()->raycastTarget = false;
    AddText(*panel, "Amount", {500.0f, 120.0f}, {0.0f, -10.0f}, 90, kGold)->SetText("+0");
    auto* claim = AddButton(*panel, names::kOnlineGoldClaim, {320.0f, 120.0f}, {-200.0f, -180.0f},
                            Color(0.92f, 0.9f, 0.97f), "领取");
    auto* triple = AddButton(*panel, names::kOnlineGoldTriple, {320.0f, 120.0f}, {200.0f, -180.0f}, kSun,
                             "看视频三倍", 40);
    auto* close = AddButton(*panel, names::kOnlineGoldClose, {90.0f, 90.0f}, {380.0f, 300.0f},
                            Color(1.0f, 0.45f, 0.42f), "X");
    claim->onClick.AddListener([] {
        if (GoldAwardController* button = GoldAwardController::Instance.Get()) button->GetGoldAward(0);
    });
    triple->onClick.AddListener([&hub] { hub.LoadREwardVideo(); });
    close->onClick.AddListener([&hub] { hub.CloseGetAwardPanel(); });
    lobbyui::DeclareKeys(*panel, claim, close);
    panel->SetActive(false);
    hub.GetAwardPanel = panel;
}

/// The online-gold button: a dial that fills every 10 s, a spinning coin and the pot.
GoldAwardController* BuildOnlineGoldButton(Object& canvas, ShopManager& hub) {
    auto* button = AddButton(canvas, names::kOnlineGoldButton, {90.0f, 90.0f}, {390.0f, 204.0f},
                             Color(0.45f, 0.38f, 0.62f), "");
    Object* dial = AddPanel(button->object(), "Fill", {90.0f, 90.0f}, {0.0f, 0.0f}, Color(1.0f, 0.85f, 0.3f, 0.9f));
    auto* fill = dial->GetComponent<engine::ui::Image>();
    fill->type = engine::ui::Image::Type::Filled;
    fill->fillMethod = engine::ui::Image::FillMethod::Radial360;
    fill->SetFillAmount(0.0f);
    fill->raycastTarget = false;
    Object* coin = &lobbyui::ShowPicture(*AddPanel(button->object(), "Coin", {44.0f, 44.0f}, {0.0f, 14.0f}, Color::White()),
                                         names::kCoinSprite);
    coin->GetComponent<engine::ui::Image>()->raycastTarget = false;
    coin->AddComponent<CoinController>();
    // The pot stands on a dark band: white straight on the yellow dial could not be read.
    AddPanel(button->object(), "NumBand", {90.0f, 38.0f}, {0.0f, -28.0f}, Color(0.22f, 0.14f, 0.40f, 0.92f))
        ->GetComponent<engine::ui::Image>()
        ->raycastTarget = false;
    engine::ui::Text* pot = AddText(button->object(), "Num", {90.0f, 38.0f}, {0.0f, -28.0f}, 30, Color::White());
    pot->SetText("0");
    // The band is lower than the face's line: the count shrinks to stay inside it.
    pot->resizeTextForBestFit = true;
    auto* online = button->object().AddComponent<GoldAwardController>();
    online->goldawardbutton = fill;
    online->goldNumtext = pot;
    button->onClick.AddListener([&hub] { hub.OpenGetAwardPanel(1); });
    // The claim panel's ad: counted by the hub, which then makes the ad claim.
    RewardSlots::On(hub.object()).Set(GoldAwardController::kRewardSlot, hub, [](ShopManager& h) { h.PlayerMc(2); });
    // The pot is worked out after the medal commit: its rate is the medal level's.
    engine::Handle<GoldAwardController> handle(online);
    if (LobbyStartOrder* order = LobbyStartOrder::InScene())
        order->Add(LobbyStartStep::StrengthAndGold, [handle] {
            if (GoldAwardController* c = handle.Get()) c->RunLobbyStart();
        });
    return online;
}

/// The "+" beside the gold balance and the exchange panel it opens.
void BuildBuyGold(Object& canvas, ShopManager& hub) {
    auto* plus = AddButton(canvas, names::kBuyGoldButton, {64.0f, 64.0f}, {-180.0f, 580.0f}, kSun, "+", 50);
    plus->onClick.AddListener([&hub] { hub.OpenBuyGoldPanel(); });

    Object* panel = AddPanel(canvas, names::kBuyGoldPanel, {860.0f, 700.0f}, {0.0f, 120.0f}, kSheet);
    AddText(*panel, "Title", {800.0f, 110.0f}, {0.0f, 260.0f}, 64)->SetText("兑换金币");
    AddText(*panel, "Rate", {800.0f, 70.0f}, {0.0f, 170.0f}, 40)->SetText("1糖果 = 100金币");
    Object* input = AddPanel(*panel, names::kBuyGoldInput, {360.0f, 100.0f}, {-170.0f, 50.0f}, Color::White());
    auto* field = input->AddComponent<engine::ui::InputField>();
    field->characterLimit = 9;
    field->textComponent = AddText(*input, "Text", {340.0f, 90.0f}, {0.0f, 0.0f}, 50, kInk, TextAnchor::MiddleCenter);
    engine::ui::Text* hint =
        AddText(*input, "Placeholder", {340.0f, 90.0f}, {0.0f, 0.0f}, 40, Color(0.55f, 0.5f, 0.65f));
    hint->SetText("糖果数量");
    field->placeholder = hint;
    auto* exchange = panel->AddComponent<CandyToBuyGoldController>();
    exchange->InputText = field;
    exchange->PlayceHoder = hint;
    exchange->GoldNumText = AddText(*panel, names::kBuyGoldAmount, {340.0f, 100.0f}, {200.0f, 50.0f}, 60, kGold);
    exchange->GoldNumText->SetText("0");
    exchange->BuyGoldButton = AddButton(*panel, names::kBuyGoldExchange, {320.0f, 120.0f}, {-200.0f, -180.0f}, kSun,
                                        "兑换");
    exchange->CloseButton = AddButton(*panel, names::kBuyGoldClose, {320.0f, 120.0f}, {200.0f, -180.0f},
                                      Color(0.92f, 0.9f, 0.97f), "关闭");
    // Bound here: the panel's component starts only when the panel first shows.
    engine::Handle<CandyToBuyGoldController> self(exchange);
    field->onValueChanged.AddListener([self](const std::string&) {
        if (CandyToBuyGoldController* c = self.Get()) c->OnVelueChanged();
    });
    exchange->BuyGoldButton->onClick.AddListener([self] {
        if (CandyToBuyGoldController* c = self.Get()) c->CandyToBuyGold();
    });
    exchange->CloseButton->onClick.AddListener([self] {
        if (CandyToBuyGoldController* c = self.Get()) c->CloseBuyGoldPanel();
    });
    lobbyui::DeclareKeys(*panel, exchange->BuyGoldButton.Get(), exchange->CloseButton.Get());
    panel->SetActive(false);
    hub.BuyGoldPanel = panel;
}
}  // namespace

void BuildLobbyGold(Object& canvas, ShopManager& hub) {
    // The play time and the time away are the app clock's; a menu without one gets its own.
    if (!TimerController::_Instance()) Object::Create(names::kAppClock)->AddComponent<TimerController>();
    if (!LoadAllGoldXML::loaded) {
        Object* readers = Object::Find(names::kConfigReaders);
        (readers ? readers : Object::Create(names::kConfigReaders))->AddComponent<LoadAllGoldXML>();
    }
    // The award panel holds what the lobby hands out when it opens; the offline offer shows beside it.
    Object* award = engine::ui::CreateUiObject(names::kAwardPanel, &canvas.transform(), {10.0f, 10.0f}, {0.0f, 0.0f});
    award->SetActive(false);
    hub.AwardPanel = award;
    GoldAwardController* online = BuildOnlineGoldButton(canvas, hub);
    BuildBuyGold(canvas, hub);
    BuildClaimPanel(canvas, hub);
    TimeAwardController* offer = BuildOfflinePanel(canvas, hub);
    hub.goldPanels = std::make_shared<LobbyGoldPanels>(*online, *offer);
}

}  // namespace tumble
