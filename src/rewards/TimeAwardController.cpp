/*
 * Turns seconds away from the app into an offer of gold and pays it out through the shop hub.
 * GetOfflinTime opens an offer by computing both amounts, after which one of two claims ends it:
 * the normal button directly, or the boost button through an ad request whose reward comes back to
 * GetDoubleGoldAward. Both claims read the amount, clear the offer's fields and only then pay, so
 * a second call finds nothing open. The flags offerOpen_ and boostAsked_ carry this state between
 * the calls.
 */
#include "rewards/TimeAwardController.h"

#include <algorithm>
#include <climits>
#include <string>

#include "core/LanguageAutoSet.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "host/AdRequests.h"
#include "host/TallyManager.h"
#include "lobby/ShopManager.h"
#include "records/LoadAllGoldXML.h"

namespace tumble {
namespace {
constexpr const char* kTag = "TimeAwardController";
constexpr int kHoursText = 14590;
constexpr int kMinutesText = 14591;

// Narrows a 64-bit product to int by stopping at the int limits, so an oversized table value
// cannot wrap into a negative amount.
int ClampToInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

void SetText(const engine::Handle<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.Get()) t->SetText(value);
}
}  // namespace

TimeAwardController* TimeAwardController::OnHubPanel() {
    ShopManager* hub = ShopManager::Instance.Get();
    engine::Object* panel = hub ? hub->officeTimeAwardPanel.Get() : nullptr;
    return panel ? panel->GetComponent<TimeAwardController>() : nullptr;
}

void TimeAwardController::Start() {
    adLoaded = false;
    AdRequests::Preload(kRewardSlot);
}

std::string TimeAwardController::AwayText(int seconds) {
    seconds = std::max(seconds, 0);
    // The lobby's duration texts, with minutes and seconds in two digits after the hours.
    auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    std::string text;
    std::string parts[3];
    if (seconds >= 3600) {
        text = LanguageAutoSet::GetLang(kHoursText, "{0}小时{1}分{2}秒");
        parts[0] = std::to_string(seconds / 3600);
        parts[1] = two(seconds % 3600 / 60);
        parts[2] = two(seconds % 60);
    } else {
        text = LanguageAutoSet::GetLang(kMinutesText, "{0}分{1}秒");
        parts[0] = std::to_string(seconds / 60);
        parts[1] = std::to_string(seconds % 60);
    }
    // Marks are found by number, so a translation may put them in another order or leave one out.
    // 3725 seconds fill the hour text with 1, 02 and 05; 605 seconds fill the minute text with 10
    // and 5.
    for (int i = 0; i < 3; ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        if (const size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), parts[i]);
    }
    return text;
}

int TimeAwardController::GoldFor(int seconds) {
    const AwardGoldData& table = LoadAllGoldXML::GoldData;
    // Guards the division below against zero, and keeps a negative period from producing negative
    // gold.
    if (table.awardTime <= 0) {
        engine::Log::Warn(kTag, "the gold table's awardTime is " + std::to_string(table.awardTime) + ": no offline gold");
        return 0;
    }
    // The division runs first and drops the remainder, so only full periods count: with a period
    // of 300 and 5 gold each, 1000 seconds give 3 periods and 15 gold.
    return ClampToInt(static_cast<long long>(std::max(seconds, 0) / table.awardTime) * table.awadGold);
}

int TimeAwardController::BoostedGold(int gold) {
    // The factor counts in whole times.
    const long long factor = static_cast<long long>(LoadAllGoldXML::GoldData.doubleAward);
    return ClampToInt(static_cast<long long>(gold) * factor);
}

void TimeAwardController::GetOfflinTime(int t) {
    t = std::max(t, 0);
    // A panel without these children only lacks the away time; the offer below still opens.
    if (engine::Transform* line = object().transform().childCount() > 1 ? object().transform().GetChild(1) : nullptr)
        if (line->childCount() > 0)
            if (auto* text = line->GetChild(0)->object().GetComponent<engine::ui::Text>()) text->SetText(AwayText(t));
    normalGold = GoldFor(t);
    DoubleNum = BoostedGold(normalGold);
    offerOpen_ = true;
    // A boost asked for under an earlier offer does not carry over: its late reward pays nothing
    // until the boost is asked for again.
    boostAsked_ = false;
    SetText(goldaward, "+" + std::to_string(normalGold));
    SetText(doubleaward, "+" + std::to_string(DoubleNum));
}

void TimeAwardController::GetNormolGoldAward() {
    if (!offerOpen_) {
        engine::Log::Info(kTag, "no open offline offer: nothing paid");
        Close();
        return;
    }
    // Copied first, because the field is zeroed before the payment.
    const int amount = normalGold;
    offerOpen_ = false;
    normalGold = 0;
    DoubleNum = 0;
    TallyManager::TallyStatistics("idle_claim_01", std::to_string(amount));
    PayAndClose(amount);
}

void TimeAwardController::PayAndClose(int amount) {
    // The gold and the end of the offer are one write: a stop in between must not pay an offer
    // that then stays open for the next start.
    engine::Preferences::Batch batch;
    if (ShopManager* hub = ShopManager::Instance.Get()) hub->SetGoldNum(amount);
    Close();
}

void TimeAwardController::GetGoldAward() {
    if (!offerOpen_) return;
    // Marked before the request: a back-end that pays at once calls the receiver inside it.
    boostAsked_ = true;
    AdRequest request;
    request.slot = kRewardSlot;
    if (ShopManager* hub = ShopManager::Instance.Get()) request.loadingPanel = hub->AdLoadPanel;
    // With no request under way the mark is taken back, so a stray slot reward cannot claim the
    // boost. The offer stays open and the normal claim still works.
    if (AdRequests::Request(std::move(request)) == AdRequestResult::Nothing) boostAsked_ = false;
}

void TimeAwardController::GetDoubleGoldAward() {
    if (!offerOpen_ || !boostAsked_) {
        engine::Log::Info(kTag, "a slot-8 reward without an open boosted offer: nothing paid");
        return;
    }
    const int amount = DoubleNum;
    offerOpen_ = false;
    boostAsked_ = false;
    normalGold = 0;
    DoubleNum = 0;
    TallyManager::TallyStatistics("idle_boost_01", std::to_string(amount));
    PayAndClose(amount);
}

void TimeAwardController::Close() {
    if (ShopManager* hub = ShopManager::Instance.Get())
        hub->CloseOfflinAwardPanel();
    else
        object().SetActive(false);
}

}  // namespace tumble
