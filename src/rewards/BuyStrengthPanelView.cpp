#include "rewards/BuyStrengthPanelView.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/LanguageAutoSet.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "host/TallyManager.h"
#include "lobby/ShopManager.h"
#include "records/LoadStrengthXML.h"
#include "records/Wallet.h"
#include "rewards/StrengthPanelController.h"

namespace tumble {
namespace {
constexpr int kNotEnoughGoldText = 14628;
}  // namespace

void BuyStrengthPanelView::Start() {
    if (!read_) ReadPurchases();
}

void BuyStrengthPanelView::ReadPurchases() {
    read_ = true;
    // Only the day reset and this panel write the count; anything outside 0..10 is a damaged
    // save, read as the nearest sound count.
    buytimes = std::clamp(engine::Preferences::GetInt("BuyStrengthTimes", 0), 0, kPurchasesPerDay);
    Refresh();
}

std::optional<int> BuyStrengthPanelView::PriceFor(int boughtToday, int points) {
    // The first purchase of the day and a used-up day both read the first factor.
    const size_t i = boughtToday >= 1 && boughtToday <= kPurchasesPerDay - 1 ? static_cast<size_t>(boughtToday) : 0;
    if (i >= LoadStrengthXML::SterngthList.size()) return std::nullopt;
    // A negative factor or price would pay the player for buying.
    const long long price = static_cast<long long>(LoadStrengthXML::SterngthList[i]) * points;
    if (price < 0 || price > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(price);
}

void BuyStrengthPanelView::SetButton() {
    if (engine::ui::Button* b = BuyStrengthButton.Get())
        b->SetInteractable(buytimes < kPurchasesPerDay && price_.has_value());
}

void BuyStrengthPanelView::Refresh() {
    if (engine::ui::Text* t = BuyStrengthTimesText.Get()) t->SetText(std::to_string(buytimes) + "/10");
    madelLevelMaxStreng = StrengthPanelController::SetMaxStrengthValue();
    if (engine::ui::Text* t = CostStrengthNumText.Get()) t->SetText(std::to_string(madelLevelMaxStreng));
    price_ = PriceFor(buytimes, madelLevelMaxStreng);
    if (!price_)
        engine::Log::Warn("BuyStrength", "StrengthData.xml gives no sound price for purchase " +
                                             std::to_string(buytimes + 1) + ": strength is not for sale");
    if (engine::ui::Text* t = CostGoldText.Get()) t->SetText(price_ ? std::to_string(*price_) : "-");
    SetButton();
}

void BuyStrengthPanelView::BuyStrengthNum() {
    // A press in the frame the panel opened comes before its start.
    if (!read_) ReadPurchases();
    if (buytimes >= kPurchasesPerDay || !price_) return;
    const int price = *price_;
    ShopManager* hub = ShopManager::Instance.Get();
    // Through the hub the price floats on its gold label; either way the Wallet takes it.
    if (hub ? !hub->SetGoldNum(-price) : !Wallet::TrySpend(Currency::Gold, price)) {
        if (hub) hub->ShowTipTextDelay(LanguageAutoSet::GetLang(kNotEnoughGoldText, "金币不足！"), 2.0f);
        return;
    }
    TallyManager::TallyStatistics("power_buy_01", "");
    ++buytimes;
    engine::Preferences::SetInt("BuyStrengthTimes", buytimes);
    const int points = madelLevelMaxStreng;
    Refresh();
    Wallet::Add(Currency::Strength, points);
}

void BuyStrengthPanelView::CloseBuyPanel() { object().SetActive(false); }

}  // namespace tumble
