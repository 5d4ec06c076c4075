#include "rewards/CandyToBuyGoldController.h"

#include <algorithm>
#include <climits>

#include "core/LanguageAutoSet.h"
#include "engine/Log.h"
#include "engine/Numbers.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "host/TallyManager.h"
#include "lobby/ShopManager.h"
#include "records/Wallet.h"

namespace tumble {
namespace {
constexpr const char* kTag = "CandyToBuyGold";
constexpr int kNotEnoughCandyText = 14629;
}  // namespace

void CandyToBuyGoldController::OnVelueChanged() {
    engine::ui::InputField* field = InputText.Get();
    if (!field) return;
    const int candy = Wallet::Balance(Currency::Candy);
    // A field with no whole number in it (empty while retyping) buys nothing and is left as typed.
    const std::optional<int64_t> typed = engine::Numbers::ParseInt64(field->text());
    if (!typed) {
        costCandy = 0;
        if (engine::ui::Text* t = GoldNumText.Get()) t->SetText("0");
        return;
    }
    int64_t n = *typed;
    // The field is set quietly: its own change event must not run this again.
    if (candy > 0 && n > candy) {
        n = candy;
        field->SetTextWithoutNotify(std::to_string(n));
    }
    if (n <= 0) {
        n = 1;
        field->SetTextWithoutNotify("1");
    }
    const int64_t gold = std::min<int64_t>(n, INT_MAX / kGoldPerCandy) * kGoldPerCandy;
    costCandy = static_cast<int>(gold);
    if (engine::ui::Text* t = GoldNumText.Get()) t->SetText(std::to_string(gold));
}

void CandyToBuyGoldController::CandyToBuyGold() {
    ShopManager* hub = ShopManager::Instance.Get();
    if (!hub) {
        engine::Log::Warn(kTag, "no lobby hub: nothing exchanged");
        return;
    }
    const int gold = costCandy;
    const int n = gold / kGoldPerCandy;
    if (n <= 0) {
        engine::Log::Info(kTag, "no candies typed: nothing exchanged");
        return;
    }
    {
        // The candy spent and the gold it buys reach the disk in one write: a stop between two
        // writes would keep the candy spent and the gold never paid.
        engine::Preferences::Batch oneWrite;
        if (!hub->SetCandy(-n)) {
            hub->ShowTipTextDelay(LanguageAutoSet::GetLang(kNotEnoughCandyText, "糖果不足!"), 2.0f);
            return;
        }
        hub->SetGoldNum(gold);
    }
    TallyManager::TallyStatistics("candy_2_gold_01", std::to_string(n));
}

void CandyToBuyGoldController::CloseBuyGoldPanel() { object().SetActive(false); }

}  // namespace tumble
