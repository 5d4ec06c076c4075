#include "rewards/StrengthPanelController.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "core/ClassStatics.h"
#include "lobby/TimerController.h"
#include "core/XmlLoader.h"
#include "engine/Color.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/ui/Text.h"
#include "host/TallyManager.h"
#include "rewards/BuyStrengthPanelView.h"
#include "records/LoadPlayerLevelXML.h"
#include "records/Wallet.h"
#include "rewards/ToolTipsController.h"

namespace tumble {

int StrengthPanelController::nowStrength = 0;
int StrengthPanelController::maxStrength = 0;
static const ClassStatics::Registrar kStaticsStrengthPanelController{"StrengthPanelController", &StrengthPanelController::ResetStatics};

namespace {
constexpr int kSecondsPerPoint = 300;
const engine::Color kFullColour(1.0f, 0.32f, 0.32f);
}  // namespace

void StrengthPanelController::Awake() {
    // Every strength change shows here, whoever made it: the clock's regeneration, prizes,
    // missions, purchases.
    shown_ = Wallet::Listen([this](Currency currency, int balance) {
        if (currency != Currency::Strength) return;
        nowStrength = balance;
        maxStrength = SetMaxStrengthValue();
        ShowStrength();
    });
}

void StrengthPanelController::Update() {
    if (startWaiting_) RunMeterStart();
}

void StrengthPanelController::StartMeter() {
    startWaiting_ = true;
    RunMeterStart();
}

void StrengthPanelController::RunMeterStart() {
    // A menu opened straight from the command line reads the medal ladder itself, a frame or
    // two after the lobby's start-up steps; without it every maximum would read 0.
    if (LoadPlayerLevelXML::madelList.empty() && XmlLoader::PendingReads() > 0) return;
    startWaiting_ = false;

    const int away = TimerController::TakeStrengthAwaySeconds();
    nowStrength = Wallet::Balance(Currency::Strength);
    if (engine::Preferences::GetInt("playerFristGame", 0) == 0 && nowStrength == 0) {
        nowStrength = GetPlayerMaxStrength(1);
        TimerController::StrengthTime = 0;
        Wallet::Set(Currency::Strength, nowStrength);
    }
    maxStrength = SetMaxStrengthValue();
    KeepStrengthInRange();

    TimerController* clock = TimerController::_Instance();
    if (clock) clock->StopAllCoroutines();
    // The time away fills the meter up to the maximum. Strength already above it (bought or won)
    // is the player's and stays; only regeneration stops at the maximum.
    if (nowStrength < maxStrength) {
        const int64_t total = int64_t{nowStrength} + away / kSecondsPerPoint;
        Wallet::Set(Currency::Strength, static_cast<int>(std::min<int64_t>(total, maxStrength)));
    }
    if (clock) clock->StartStengthTimeIEnumerator();
    nowStrength = Wallet::Balance(Currency::Strength);
    ShowStrength();
}

void StrengthPanelController::KeepStrengthInRange() {
    // Above a full meter a player holds at most what a day's purchases add to it; a saved value
    // outside that (a damaged or hand-edited file) would show on the meter and be spent as real.
    // Without a medal ladder there is no maximum to measure by: only a negative value is mended.
    const int64_t ceiling = maxStrength > 0 ? int64_t{maxStrength} * (1 + BuyStrengthPanelView::kPurchasesPerDay)
                                            : int64_t{std::numeric_limits<int>::max()};
    const int64_t kept = std::clamp<int64_t>(nowStrength, 0, ceiling);
    if (kept == nowStrength) return;
    engine::Log::Warn("Strength", "saved strength " + std::to_string(nowStrength) + " is outside 0 to " +
                                      std::to_string(ceiling) + "; it is now " + std::to_string(kept));
    nowStrength = static_cast<int>(kept);
    Wallet::Set(Currency::Strength, nowStrength);
}

void StrengthPanelController::SetStrengthTextNum(int n) {
    if (Wallet::Regenerate(n, SetMaxStrengthValue()))
        if (TimerController* clock = TimerController::_Instance()) clock->StopStrengthAdd();
}

void StrengthPanelController::addStrengthNum(int n) { Wallet::Add(Currency::Strength, n); }

void StrengthPanelController::ShowStrength() {
    engine::ui::Text* text = NowStrengthText.Get();
    if (!text) return;
    text->SetText(std::to_string(nowStrength));
    text->SetColor(nowStrength >= maxStrength ? kFullColour : engine::Color::White());
}

int StrengthPanelController::GetPlayerMaxStrength(int madelLevelId) {
    const MadelLevelItem* row = LoadPlayerLevelXML::FindByMadelId(madelLevelId);
    return row ? row->maxStrength : 0;
}

int StrengthPanelController::SetMaxStrengthValue() { return LoadPlayerLevelXML::PlayerMaxStrength(); }

void StrengthPanelController::OpenBuyPanel() {
    TallyManager::TallyStatistics("power_add_01", "");
    if (engine::Object* panel = BuyPanel.Get()) panel->SetActive(true);
}

void StrengthPanelController::SetToolTips() {
    engine::Object* panel = tipsPanel.Get();
    if (!panel) return;
    panel->SetActive(true);
    if (auto* tips = panel->GetComponent<ToolTipsController>()) tips->SetTipsMassage();
}

void StrengthPanelController::CloseToolTips() {
    engine::Object* panel = tipsPanel.Get();
    if (!panel) return;
    if (auto* tips = panel->GetComponent<ToolTipsController>()) tips->StopTimer();
    panel->SetActive(false);
}

void StrengthPanelController::ResetStatics() {
    nowStrength = 0;
    maxStrength = 0;
}

}  // namespace tumble
