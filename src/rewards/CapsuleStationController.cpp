/*
 * Sells one random buff at the capsule machine and then loads the match scene. A draw is paid with
 * gold, with candy or, when the candy is short, with a watched ad; the row is picked before
 * payment is taken and ends up in the static `buyBuff`. ShowRow and ShowAnimation then present it,
 * and the clip's events come back through OnAnimationShowBuff and OnAnimationFinish, which
 * schedules the leave. `isCanBuy` shuts both draw buttons while this runs, and `adRow_` keeps the
 * picked row while its ad is out.
 */
#include "rewards/CapsuleStationController.h"

#include <algorithm>
#include <string>

#include "core/ClassStatics.h"
#include "core/MissionCounter.h"
#include "core/Names.h"
#include "core/PrefabTemplates.h"
#include "core/StayController.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VideoPlayer.h"
#include "host/AdRequests.h"
#include "host/TallyManager.h"
#include "host/WatchedAds.h"
#include "records/StatisticalDataManager.h"
#include "records/BuffDataLoader.h"
#include "records/ShowBuffListInfo.h"
#include "records/Wallet.h"

namespace tumble {

// Static, so the drawn row outlives this station when EnterGame loads the next scene; ResetStatics
// empties it.
std::optional<BuffDataInfo> CapsuleStationController::buyBuff;

namespace {
constexpr const char* kTag = "CapsuleStation";
constexpr float kPlayDelay = 0.02f;
/// Seconds the opened capsule stays in view after the clip, so the player reads which buff it held
/// before the match starts.
constexpr float kLeaveDelay = 2.0f;

// A null button is accepted: Start passes one for gold when only the candy draw is offered.
void SetLabel(engine::Object* button, const std::string& text) {
    if (!button) return;
    if (auto* label = button->GetComponentInChildren<engine::ui::Text>(true)) label->SetText(text);
}
}  // namespace

static const ClassStatics::Registrar kStaticsCapsuleStationController{"CapsuleStationController",
                                                                      &CapsuleStationController::ResetStatics};

void CapsuleStationController::ResetStatics() { buyBuff.reset(); }

// A generator set in `random` replaces the global one, which lets a caller decide the rolls of
// both draws.
engine::Random& CapsuleStationController::Rng() const { return random ? *random : engine::Random::Global(); }

void CapsuleStationController::Awake() {
    RegisterInvokable("PlayMachine", [this] {
        if (engine::ui::Image* icon = buffIcon.Get()) icon->object().SetActive(false);
        if (engine::Animator* a = animator.Get()) a->SetBool("isplay", true);
    });
    RegisterInvokable("LeaveAfterAnimation", [this] {
        // The lock set by ShowAnimation is lifted only here, and passing true keeps this exit from
        // being tallied as a refused draw.
        isCanBuy = true;
        EnterGame(true);
    });
}

void CapsuleStationController::Start() {
    AdRequests::Preload(kAdSlot);
    isCanBuy = true;
    if (!StatisticalDataManager::instance) StatisticalDataManager::InitManager();

    // With too little gold only the candy draw is offered.
    const bool goldShort = !Wallet::CanPay(Currency::Gold, BuffDataLoader::costgold);
    engine::Object* shown = goldShort ? oneButtonPanel.Get() : twoButtonPanel.Get();
    if (engine::Object* p = twoButtonPanel.Get()) p->SetActive(!goldShort);
    if (engine::Object* p = oneButtonPanel.Get()) p->SetActive(goldShort);
    // Cleared first, so a button or badge the chosen panel lacks stays null and the steps below
    // skip it.
    candyButton = nullptr;
    goldButton = nullptr;
    playVdieo = nullptr;
    if (shown) {
        if (engine::Transform* t = shown->transform().Find(names::kCapsuleCandyButton)) candyButton = &t->object();
        if (!goldShort)
            if (engine::Transform* t = shown->transform().Find(names::kCapsuleGoldButton)) goldButton = &t->object();
    }
    if (engine::Object* candy = candyButton.Get())
        if (engine::Transform* t = candy->transform().Find(names::kCapsulePlayVideo)) playVdieo = &t->object();
    // The badge shows when the candy does not cover the price, the case in which CandyDraw turns
    // to an ad.
    if (engine::Object* badge = playVdieo.Get())
        badge->SetActive(!Wallet::CanPay(Currency::Candy, BuffDataLoader::costcandy));
    SetLabel(candyButton.Get(), std::to_string(BuffDataLoader::costcandy));
    SetLabel(goldButton.Get(), std::to_string(BuffDataLoader::costgold));
}

// Lays the rows' weights end to end and returns the first band holding `r`, both ends included.
// With weights 20, 30 and 50, a roll of 35 falls in 20..50 and gives the second row; a roll of
// exactly 20 gives the first. A roll outside the total gives null.
const BuffDataInfo* CapsuleStationController::PickGoldRow(const ShowBuffListInfo& offer, float r) {
    float s = 0.0f;
    for (const BuffDataInfo* row : offer.list) {
        if (s <= r && r <= s + row->goldprobability) return row;
        s += row->goldprobability;
    }
    return nullptr;
}

// Same bands as PickGoldRow, but the scan runs on and the last match wins: with weights 20, 30 and
// 50, a roll of exactly 20 gives the second row here, not the first.
const BuffDataInfo* CapsuleStationController::PickCandyRow(const ShowBuffListInfo& offer, float r) {
    const BuffDataInfo* picked = nullptr;
    float s = 0.0f;
    for (const BuffDataInfo* row : offer.list) {
        if (s <= r && r <= s + row->candyprobability) picked = row;
        s += row->candyprobability;
    }
    return picked;
}

void CapsuleStationController::CountDraw() {
    RaiseMissionCounter(MissionCounter::BuyCapsuleStationCount,
                        MissionCounterTotal(MissionCounter::BuyCapsuleStationCount) + 1);
    AddStatistic("buycapsulestationcount", 1);
}

std::optional<BuffDataInfo> CapsuleStationController::GoldDraw() {
    if (!Wallet::CanPay(Currency::Gold, BuffDataLoader::costgold)) return std::nullopt;
    // The row first: an offer list with nothing to give takes no gold.
    const ShowBuffListInfo offer = BuffDataLoader::GetCanShowList();
    const BuffDataInfo* row = offer.list.empty() ? nullptr : PickGoldRow(offer, Rng().Range(0.0f, offer.goldProbabilityTotal));
    if (!row) return std::nullopt;
    // Copied so that the result does not depend on the offer list, which ends with this function.
    BuffDataInfo drawn = *row;
    // Payment is the last step that can fail, so a refused spend leaves the draw uncounted and
    // returns no row.
    if (!Wallet::TrySpend(Currency::Gold, BuffDataLoader::costgold)) return std::nullopt;
    CountDraw();
    return drawn;
}

void CapsuleStationController::CostGoldClick() {
    if (!isCanBuy) return;
    if (AdPending()) {
        engine::Log::Info(kTag, "a super draw waits for its ad: no other draw now");
        return;
    }
    // Tallied before the draw, so a press that ends without a row is counted too.
    TallyManager::TallyStatistics("normal_draw_01", "");
    std::optional<BuffDataInfo> row = GoldDraw();
    if (!row) {
        engine::Log::Info(kTag, "没抽着");
        return;
    }
    buyBuff = *row;
    ShowRow(*row);
    ShowAnimation();
}

// True only when candy was paid and `buyBuff` is set. False covers a refused draw, an empty pick
// and a draw handed to an ad; in that last case PlayerMc shows the row later, so the caller must
// not start the clip.
bool CapsuleStationController::CandyDraw() {
    if (!isCanBuy) return false;
    if (AdPending()) {
        engine::Log::Info(kTag, "a super draw waits for its ad: no other draw now");
        return false;
    }
    const int price = BuffDataLoader::costcandy;
    engine::Log::Info(kTag, "BuffDataLoader.costcandy= " + std::to_string(price));

    const ShowBuffListInfo offer = BuffDataLoader::GetGoldBuffCanShowList();
    const BuffDataInfo* row =
        offer.list.empty() ? nullptr : PickCandyRow(offer, Rng().Range(0.0f, offer.candyProbabilityTotal));
    if (!row) {
        // Nothing to give: neither candy nor an ad is asked for.
        engine::Log::Info(kTag, "没抽着");
        return false;
    }

    if (!Wallet::TrySpend(Currency::Candy, price)) {
        TallyManager::TallyStatistics("super_draw_01", "【广告】");
        // The row is fixed before the ad is requested: PlayerMc pays out this very row, and both
        // it and AdEnded take an empty `adRow_` to mean that no draw is waiting.
        adRow_ = *row;
        RequestAd();
        return false;
    }

    TallyManager::TallyStatistics("super_draw_01", "【糖果】");
    // The day's candy count moves by what was spent, never below none; it is no balance.
    RaiseMissionCounter(MissionCounter::OwnedCandyCount,
                        std::max(0, MissionCounterTotal(MissionCounter::OwnedCandyCount) - price));
    AddStatistic("costcandytimes", 1);
    AddStatistic("costcandycount", price);
    if (StatisticalDataManager* stats = StatisticalDataManager::instance.Get()) stats->SaveStatisticalData();
    CountDraw();
    buyBuff = *row;
    return true;
}

void CapsuleStationController::CostCandyClick() {
    const bool paid = CandyDraw();
    if (!paid) return;
    if (buyBuff) ShowRow(*buyBuff);
    ShowAnimation();
}

void CapsuleStationController::RequestAd() {
    AdRequest request;
    request.slot = kAdSlot;
    request.loadingPanel = adpanel;
    // The ad can end after the station is gone; the handle then yields null and the outcome is
    // dropped.
    engine::Handle<CapsuleStationController> self(this);
    request.done = [self](AdOutcome outcome) {
        if (CapsuleStationController* s = self.Get()) s->AdEnded(outcome == AdOutcome::Closed);
    };
    AdRequests::Request(std::move(request));
}

// `paid` only chooses the log text; either way a row still waiting is discarded without a buff or
// a counted draw.
void CapsuleStationController::AdEnded(bool paid) {
    // A paid ad has already handed its row over through the reward; what is left was not paid.
    if (!adRow_) return;
    engine::Log::Info(kTag, paid ? "the super draw's ad closed without reaching the station: no buff"
                                 : "the super draw's ad paid no reward: no buff");
    adRow_.reset();
}

// Pays the super draw that waits for its ad. It has to run before AdEnded, which would discard the
// row. Taking the row empties `adRow_`, so a second reward for the same ad meets the warning and
// pays nothing.
void CapsuleStationController::PlayerMc() {
    if (!adRow_) {
        engine::Log::Warn(kTag, "an ad reward came while no super draw waited for one: nothing paid");
        return;
    }
    videoTimes = engine::Preferences::GetInt("VideoTimes");
    WatchedAds::Count();
    CountDraw();
    buyBuff = *adRow_;
    adRow_.reset();
    ShowRow(*buyBuff);
    ShowAnimation();
}

// A sprite that cannot be found leaves the image as it was. The icon is filled in here but hidden
// by PlayMachine until the clip's "bufficon" event shows it.
void CapsuleStationController::ShowRow(const BuffDataInfo& row) {
    if (engine::ui::Image* egg = outEgg.Get())
        if (PrefabTemplates::SpritePtr sprite = PrefabTemplates::GetCapsuleStationBuffIcon(row.egg)) egg->SetSprite(*sprite);
    if (engine::ui::Image* icon = buffIcon.Get()) {
        if (PrefabTemplates::SpritePtr sprite = PrefabTemplates::GetBuffIcon(row.icon)) icon->SetSprite(*sprite);
        if (auto* des = icon->GetComponentInChildren<engine::ui::Text>(true)) des->SetText(row.des);
    }
}

void CapsuleStationController::ShowAnimation() {
    isCanBuy = false;
    // The flag drops now and rises again 0.02 s later in PlayMachine; set to true straight away, a
    // flag still true from an earlier play would not change.
    if (engine::Animator* a = animator.Get()) a->SetBool("isplay", false);
    Invoke("PlayMachine", kPlayDelay);
}

void CapsuleStationController::OnAnimationShowBuff() {
    if (engine::ui::Image* icon = buffIcon.Get()) icon->object().SetActive(true);
}

// Draws stay locked through this wait, since `isCanBuy` returns only in LeaveAfterAnimation.
void CapsuleStationController::OnAnimationFinish() { Invoke("LeaveAfterAnimation", kLeaveDelay); }

// `isAnimation` is false when the player leaves without a draw, which is tallied as a refusal;
// `buyBuff` is left as it stands in both cases.
void CapsuleStationController::EnterGame(bool isAnimation) {
    if (!isAnimation) TallyManager::TallyStatistics("refuse_draw_01", "");
    engine::SceneManager::LoadScene(names::kHuman1Scene);
}

void CapsuleStationController::EnterMain() {
    if (StayController* stay = StayController::Alive()) stay->destoryStay();
    engine::SceneManager::LoadScene(names::kMainScene);
}

void CapsuleStationController::closeAdpanel() {
    engine::Object* panel = adpanel.Get();
    if (!panel) return;
    panel->SetActive(false);
    // The first child is switched off on its own as well, so it does not reappear merely because
    // the panel is shown again.
    if (panel->transform().childCount() > 0) panel->transform().GetChild(0)->object().SetActive(false);
}

void CapsuleStationController::CloseMc() {
    engine::Object* video = m_vdieo.Get();
    if (!video) return;
    if (auto* player = video->GetComponent<engine::ui::VideoPlayer>()) player->Stop();
    video->SetActive(false);
}

// Draws and charges nothing: it plays the clip with whatever ShowRow last set, and the clip's
// "finish" event then leads into the match.
void CapsuleStationController::playVideoFinishCallBack() { ShowAnimation(); }

}  // namespace tumble
