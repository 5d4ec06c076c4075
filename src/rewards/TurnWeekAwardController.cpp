/*
 * Draws a weighted prize, turns the wheel to it, pays it and shows it. playRewardVideoAD begins a
 * spin: DrawSpin picks from AwardWeights, SpinTo runs the tween, and GetAwardType resolves the
 * sector into `sop`, fills the result panel and calls PayPrize. Closing that panel clears `sop`,
 * hides the wheel panel and hands over to the lobby button's count-down. The spins left and the
 * prize time live in the preferences, which the lobby button and the daily renewal also use, so
 * their keys must match. WeekAwardList and the shop catalogue have to be loaded before sectors or
 * weights can be built.
 */
#include "rewards/TurnWeekAwardController.h"

#include <algorithm>
#include <string>

#include "core/ClassStatics.h"
#include "core/LanguageAutoSet.h"
#include "core/Names.h"
#include "lobby/TimerController.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "records/ClockGuard.h"
#include "engine/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "host/AdRequests.h"
#include "host/TallyManager.h"
#include "records/ShopItem.h"
#include "lobby/ShopManager.h"
#include "records/ShopXMLloadManager.h"
#include "rewards/LoadWeekAwardXML.h"
#include "rewards/LobbyPayout.h"
#include "rewards/TurnButtonTimerController.h"

namespace tumble {

engine::Handle<TurnWeekAwardController> TurnWeekAwardController::Instance;
static const ClassStatics::Registrar kStaticsTurnWeekAwardController{"TurnWeekAwardController",
                                                                     &TurnWeekAwardController::ResetStatics};

namespace {
constexpr const char* kTag = "TurnWeekAward";
constexpr const char* kPictureFolder = "UIPic/";
constexpr const char* kSpinsKey = "TurnWeekAwardTimes";
constexpr float kEffectPayDelay = 0.6f;

// Gives null for a missing parent or an index out of range. SetPicture and SetText accept null, so
// calls can be chained on a scene that lacks a child.
engine::Object* Child(engine::Object* parent, int index) {
    if (!parent || index < 0 || index >= parent->transform().childCount()) return nullptr;
    return &parent->transform().GetChild(index)->object();
}

void SetPicture(engine::Object* o, const ShopItem* item) {
    if (!o || !item) return;
    if (auto* image = o->GetComponent<engine::ui::Image>())
        if (auto sprite = engine::Assets::Load<engine::Sprite>(kPictureFolder + item->iconPath)) image->SetSprite(*sprite);
}

void SetText(engine::Object* o, const std::string& text) {
    if (auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr) t->SetText(text);
}

/// Equips a trial item for kTrialTimes match starts. The item to hand back is the owned one: a
/// trial already running (an old item stored, its count not yet cleared) keeps the old item it
/// stored, since the item equipped now is itself only on trial.
void StartTrial(const char* equipKey, const char* oldKey, const char* timesKey, int itemId) {
    using engine::Preferences;
    const bool onTrial = Preferences::GetInt(oldKey) > 0 && Preferences::GetInt(timesKey) > 0;
    // With item 3 owned, a trial of 7 stores 3 as the old item. If 9 is won while that trial runs,
    // the old item stays 3, 9 is equipped and the count starts anew.
    if (!onTrial) Preferences::SetInt(oldKey, Preferences::GetInt(equipKey));
    Preferences::SetInt(equipKey, itemId);
    Preferences::SetInt(timesKey, TurnWeekAwardController::kTrialTimes);
}
}  // namespace

void TurnWeekAwardController::Awake() {
    Instance = this;
    // These three names are the ones PlayEffect passes to Invoke as text, so a rename has to be
    // made in both places. Each handler reads `sop` when the delayed call arrives and does nothing
    // if it has been cleared.
    RegisterInvokable("setGold", [this] {
        if (sop) LobbyPayout::Gold(sop->num);
    });
    RegisterInvokable("setStrength", [this] {
        if (sop) LobbyPayout::Strength(sop->num);
    });
    RegisterInvokable("setCandy", [this] {
        if (sop) LobbyPayout::Candy(sop->num);
    });
}

void TurnWeekAwardController::Start() {
    AdRequests::Preload(kSpinSlot);
    GetAwardPanel();
    // Passing false spends nothing: it only sets the button from the spins left.
    GetTurnButtonActive(false);
}

void TurnWeekAwardController::GetAwardPanel() {
    const auto& prizes = LoadWeekAwardXML::WeekAwardList;
    for (int i = 0; i < kSectors && i < static_cast<int>(prizes.size()); ++i) {
        engine::Object* sector = Child(awardBg.Get(), i);
        if (!sector) continue;
        const std::shared_ptr<ShopItem> item = ShopXMLloadManager::GetShopItemByItemId(prizes[static_cast<size_t>(i)].itemid);
        SetPicture(sector, item.get());
        // The amount comes from the first entry in sop4 with the same item id. A prize without one
        // keeps the label "0".
        std::string label = "0";
        for (const auto& pack : ShopXMLloadManager::sop4)
            if (pack && pack->ItemId == prizes[static_cast<size_t>(i)].itemid) {
                label = std::to_string(pack->num);
                break;
            }
        SetText(Child(sector, 1), label);
    }
    GetAwardWeights();
}

void TurnWeekAwardController::GetAwardWeights() {
    // Cleared first, so that building the list again does not count the weights twice.
    AwardWeights.clear();
    const auto& prizes = LoadWeekAwardXML::WeekAwardList;
    for (int k = 0; k < kSectors && k < static_cast<int>(prizes.size()); ++k) {
        const WeekAwardItem& prize = prizes[static_cast<size_t>(k)];
        // A sector without a catalogue item has nothing to pay: it is never drawn.
        if (!ShopXMLloadManager::GetShopItemByItemId(prize.itemid)) {
            engine::Log::Warn(kTag, "prize " + std::to_string(k + 1) + " names item " + std::to_string(prize.itemid) +
                                        ", which the catalogue lacks; it is left out of the draw");
            continue;
        }
        // Each sector's number, counted from 1, goes in once per weight. Weights 2, 0 and 3 give
        // 1, 1, 3, 3, 3, so an even pick over the list draws the first sector in 2 of 5 cases and
        // the second never. A negative weight adds nothing either.
        for (int t = 0; t < prize.Weights; ++t) AwardWeights.push_back(k + 1);
    }
}

void TurnWeekAwardController::GetTurnButtonActive(bool _bool) {
    const int left = lessTurnAwardPanelTimes(_bool);
    engine::Log::Info(kTag, "times!!~~~" + std::to_string(left));
    if (engine::ui::Button* button = ADawardButton.Get()) button->SetInteractable(left > 0);
}

int TurnWeekAwardController::lessTurnAwardPanelTimes(bool t_bool) {
    int left = engine::Preferences::GetInt(kSpinsKey);
    // Stops at 0, so spending with no spin left does not store a negative number.
    if (t_bool) left = std::max(0, left - 1);
    engine::Preferences::SetInt(kSpinsKey, left);
    return left;
}

void TurnWeekAwardController::SetAwardTurnToStay() {
    // Tested before an ad is requested, so none is asked for when no spin could follow.
    // playRewardVideoAD makes both tests again, as the state may differ by the time it is called.
    if (busy() || engine::Preferences::GetInt(kSpinsKey) <= 0) return;
    AdRequest request;
    request.slot = kSpinSlot;
    if (ShopManager* shop = ShopManager::Instance.Get()) request.loadingPanel = shop->AdLoadPanel;
    AdRequests::Request(std::move(request));
}

void TurnWeekAwardController::playRewardVideoAD() {
    if (busy()) {
        engine::Log::Warn(kTag, "a spin came while the wheel was still busy; ignored");
        return;
    }
    if (engine::Preferences::GetInt(kSpinsKey) <= 0) {
        engine::Log::Warn(kTag, "a spin came with no spins left today; ignored");
        return;
    }
    // The list may still be empty if the prize table was not ready at Start, so it is built once
    // more before giving up.
    if (AwardWeights.empty()) GetAwardWeights();
    if (AwardWeights.empty()) {
        engine::Log::Warn(kTag, "the wheel has no prize to draw");
        return;
    }
    const auto [n, r] = DrawSpin(engine::Random::Global());
    SpinTo(n, r);
}

std::pair<int, int> TurnWeekAwardController::DrawSpin(engine::Random& random) const {
    // Sector 0 stands for no prize: GetAwardType takes numbers from 1 and returns on it without
    // paying.
    if (AwardWeights.empty()) return {0, 0};
    // The pick is used directly as an index, so the upper bound given to Range has to be
    // exclusive.
    const int n = AwardWeights[static_cast<size_t>(random.Range(0, static_cast<int>(AwardWeights.size())))];
    const int r = random.Range(-29, 29);
    return {n, r};
}

void TurnWeekAwardController::SpinTo(int n, int r) {
    getAwardToAngle = AwardAngle(n, r);
    // The prize is settled before the wheel moves. The tween only shows it, and GetAwardType reads
    // this number, not the angle at which the wheel stopped.
    nowAwardType = n;
    spinning_ = true;
    engine::Object* wheel = awardBg.Get();
    if (!wheel) {
        // Without a wheel object there is no tween to wait for, so the prize is resolved at once
        // and the spin is not lost.
        GetAwardType();
        return;
    }
    // Euler angles run literally, so the wheel visibly turns its fifteen turns before it stops.
    engine::Handle<TurnWeekAwardController> self(this);
    engine::Tweens::LocalRotate(wheel->transform(),
                                {0.0f, 0.0f, -static_cast<float>(getAwardToAngle) - kSpinTurns}, kSpinSeconds,
                                engine::RotateMode::FastBeyond360)
        .OnComplete([self] {
            if (TurnWeekAwardController* c = self.Get()) c->GetAwardType();
        });
}

void TurnWeekAwardController::GetAwardType() {
    // Cleared before the early returns below, so a sector that resolves to nothing does not leave
    // the wheel marked as spinning. Those returns also come before PayPrize, so no spin is used
    // up.
    spinning_ = false;
    const auto& prizes = LoadWeekAwardXML::WeekAwardList;
    if (nowAwardType < 1 || nowAwardType > static_cast<int>(prizes.size())) return;
    sop = ShopXMLloadManager::GetShopItemByItemId(prizes[static_cast<size_t>(nowAwardType - 1)].itemid);
    if (!sop) return;
    prizeWaiting_ = true;
    // Tallied before the swap below, so types 7 and 8 are counted under the sector's own item, not
    // the one drawn in its place.
    TallyManager::TallyStatistics("wheel_ad_01", std::to_string(sop->ItemId));
    engine::Object* result = OverTurn.Get();
    if (result) result->SetActive(true);
    std::string text = sop->Name + "*" + std::to_string(sop->num);
    if ((sop->type == 7 || sop->type == 8) && !ShopXMLloadManager::sop1.empty()) {
        const auto& balls = ShopXMLloadManager::sop1;
        // Types 7 and 8 stand for a random entry of sop1. From here on `sop` is that entry, so the
        // picture, the text and PayPrize all follow it and its own type. If sop1 is empty the
        // sector's item is kept.
        sop = balls[static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(balls.size())))];
        // Latin words keep a space before the note; Chinese runs on without one.
        const std::string note = LanguageAutoSet::GetLang(10810, "限用3场比赛");
        // In UTF-8 a byte below 0x80 is a plain ASCII character. The last byte of the name and the
        // first of the note must both be ASCII for a space to go in, and the tests for empty
        // strings guard back() and front().
        const bool latin = !sop->Name.empty() && !note.empty() && static_cast<unsigned char>(sop->Name.back()) < 0x80 &&
                           sop->Name.back() != ' ' && static_cast<unsigned char>(note.front()) < 0x80;
        text = sop->Name + (latin ? " " : "") + note;
    }
    SetText(Child(result, 4), text);
    SetPicture(Child(result, 1), sop.get());
    PayPrize();
}

void TurnWeekAwardController::PayPrize() {
    // The spin used, the prize and the wheel's cool-down are stored in one write when the wheel
    // stops; the prize panel only shows what was won. Paying at its close lost the prize to a
    // quit with the panel up, the spin already counted.
    const std::shared_ptr<ShopItem> prize = sop;
    // Stays open until the method returns, so the spin, the prize and the prize time below all
    // fall inside it.
    engine::Preferences::Batch batch;
    // Passing true takes one spin off and then sets the button from what is left.
    GetTurnButtonActive(true);
    int equipped = 0;
    switch (prize->type) {
        case 1:
            StartTrial("MyStageMode", "OldStageMode", "StageModeTimes", prize->ItemId);
            equipped = 1;
            break;
        case 2:
            StartTrial("MyPlayerMode", "OldPlayerMode", "PlayerModeTimes", prize->ItemId);
            equipped = 2;
            break;
        case 4: LobbyPayout::Gold(prize->num); break;
        case 5: LobbyPayout::Candy(prize->num); break;
        case 6: LobbyPayout::Strength(prize->num); break;
        // Any other type pays nothing here, though the spin is still spent and the cool-down still
        // begins.
        default: break;
    }
    // TurnButtonTimerController reads this key to work out the cool-down, so it has to be stored
    // before SetDouleButton asks that controller to refresh.
    engine::Preferences::SetString("GetTurnAwardTimer", TimerController::DateToText(ClockGuard::Now()));
    ClockGuard::Keep();
    // Called only for a trial, with 1 for the stage item and 2 for the player item, after the
    // equip keys have been set.
    if (equipped != 0 && onTrialEquipped) onTrialEquipped(equipped);
}

void TurnWeekAwardController::CloseOverTurnPanel() {
    if (engine::Object* result = OverTurn.Get()) result->SetActive(false);
    sop.reset();
    // With no prize waiting only the result panel is hidden. Clearing the flag next makes a second
    // close stop here and leave the wheel panel and the lobby button alone.
    if (!prizeWaiting_) return;
    prizeWaiting_ = false;
    SetDouleButton();
    object().SetActive(false);
}

void TurnWeekAwardController::SetDouleButton() {
    // Closed whatever spins remain. When the lobby count-down ends, its Timer calls
    // GetTurnButtonActive(false), which opens it again if a spin is left.
    if (engine::ui::Button* button = ADawardButton.Get()) button->SetInteractable(false);
    if (ShopManager* hub = ShopManager::Instance.Get()) hub->SetTurnWeekButton();
    if (engine::Object* lobbyButton = mainTurnButton.Get())
        if (auto* timer = lobbyButton->GetComponent<TurnButtonTimerController>()) timer->TurnButtonIsAActive();
}

void TurnWeekAwardController::CloseWeekAwardPanel() { object().SetActive(false); }

void TurnWeekAwardController::PlayEffect(const char* templatePath, const char* payCall) {
    engine::Object* effect = engine::Assets::Instantiate(templatePath, &object().transform());
    if (effect) {
        effect->transform().SetLocalPosition(engine::Vector3(0.0f));
        effect->transform().SetLocalEulerAngles({-10.0f, 94.0f, -8.0f});
        effect->transform().SetLocalScale(engine::Vector3(10.0f));
        // The first child takes on the parent's scale of 10, so 0.01 here comes to 0.1 in the
        // panel's space.
        if (engine::Object* first = Child(effect, 0)) first->transform().SetLocalScale(engine::Vector3(0.01f));
        if (auto* particles = effect->GetComponentInChildren<engine::ParticleSystem>()) particles->Play();
    } else {
        engine::Log::Warn(kTag, std::string("no effect template ") + templatePath);
    }
    // Outside the branch on purpose of order: the delayed call is made even when the template is
    // missing, so the payout does not depend on the effect.
    Invoke(payCall, kEffectPayDelay);
}

void TurnWeekAwardController::getGoldSystemMcPlay() { PlayEffect(names::kGoldSystemMCTemplate, "setGold"); }
void TurnWeekAwardController::getStrengthSystemMcPlay() { PlayEffect(names::kStrengthSystemMCTemplate, "setStrength"); }
void TurnWeekAwardController::getCandySystemMcPlay() { PlayEffect(names::kCandySystemMCTemplate, "setCandy"); }

void TurnWeekAwardController::ResetStatics() { Instance.Reset(); }

}  // namespace tumble
