/*
 * Sends an ad request to one of four handlers, chosen by GameData::whichAdplatform, and reports
 * the outcome. A request settled on the spot goes through Finish, which calls its callback before
 * Request returns. Waiting means the callback has been moved to the back-end that was asked for
 * the ad. The slot is checked once in Request, so the handlers rely on it being in range.
 */
#include "host/AdRequests.h"

#include <string>

#include "core/GameData.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "host/InitAdController.h"
#include "host/OrvaneSDKInitialization.h"
#include "host/RewardSlots.h"
#include "host/TallyManager.h"

namespace tumble {

namespace {
constexpr const char* kTag = "Ads";
constexpr int kInterstitialSlot = 7;

AdRequestResult Finish(AdRequest& r, AdRequestResult result) {
    // PaidAtOnce is reported as Closed and Nothing as NotShown; an empty callback is skipped.
    if (r.done && result != AdRequestResult::Waiting)
        r.done(result == AdRequestResult::PaidAtOnce ? AdOutcome::Closed : AdOutcome::NotShown);
    return result;
}

void MarkDoubled(AdRequest& r) {
    if (r.slot == 6 && r.markDoubled) r.markDoubled();
}

AdRequestResult SocialNetwork(AdRequest& r) {
    if (r.slot == 5) {
        const auto& ids = InitAdController::rewardADid;
        engine::Log::Info(kTag, "InitAdController.rewardADid:" + std::to_string(ids.size()));
        if (!ids.empty()) engine::Log::Info(kTag, "InitAdController.rewardADid[0]:" + ids.front());
    }
    MarkDoubled(r);
    // Slot 9 is the one slot paid on this platform; the others end with Nothing.
    if (r.slot == 9) {
        RewardSlots::Pay(9);
        return Finish(r, AdRequestResult::PaidAtOnce);
    }
    return Finish(r, AdRequestResult::Nothing);
}

const std::string* Placement(int entry) {
    const auto& ids = OrvaneSDKInitialization::PlatformADsId;
    // Null stands for an entry outside the list. Otherwise the pointer refers into the shared
    // list, so use it before that list can change.
    return entry >= 0 && static_cast<size_t>(entry) < ids.size() ? &ids[static_cast<size_t>(entry)] : nullptr;
}

AdRequestResult Mediation(AdRequest& r) {
    MarkDoubled(r);
    OrvaneSDKInitialization* sdk = OrvaneSDKInitialization::Instance.Get();
    const std::string* placement = Placement(r.slot);
    // Both the back-end and a placement for the slot are needed; otherwise the request ends here
    // with its callback told NotShown.
    if (!sdk || !placement) {
        engine::Log::Warn(kTag, "the mediation ad back-end is not present: slot " + std::to_string(r.slot) +
                                    " shows no ad and pays nothing");
        return Finish(r, AdRequestResult::Nothing);
    }
    if (r.slot == 1) engine::Log::Info(kTag, "咋地，我就不能初始化并加载了吗？》？" + *placement);
    const int kind = r.slot == kInterstitialSlot ? 2 : 1;
    // Only slots 8 and 9 pass their number on: slot 7 sends kind 2 and suffix 0, slot 9 sends kind
    // 1 and suffix 9.
    const int suffix = r.slot == 8 || r.slot == 9 ? r.slot : 0;
    // The callback is moved away here, so this path must not go through Finish afterwards.
    sdk->PlayADById(kind, *placement, r.loadingPanel.Get(), suffix, std::move(r.done));
    return AdRequestResult::Waiting;
}

AdRequestResult Host(AdRequest& r) {
    // Tallied before the bridge is looked up, so requests that cannot be made are counted too.
    if (r.slot == 0) TallyManager::TallyStatistics("end_boost_01", r.label);
    if (r.slot == 2)
        TallyManager::TallyStatistics(
            "trophy_ad_01", r.label.empty() ? std::to_string(engine::Preferences::GetInt("MadelLevelId")) : r.label);
    OpenADController* bridge = OpenADController::instance.Get();
    if (!bridge) {
        engine::Log::Info(kTag, "no ad bridge: slot " + std::to_string(r.slot) + " not requested");
        return Finish(r, AdRequestResult::Nothing);
    }
    // Comes after the bridge check, so a request that is not made leaves slot 6 unmarked.
    MarkDoubled(r);
    if (r.slot == kInterstitialSlot)
        bridge->LoadAndShowFullScreenVedioAd(r.slot, std::move(r.done));
    else
        bridge->LoadAndShowRewardVedioAd(r.slot, std::move(r.done));
    return AdRequestResult::Waiting;
}

AdRequestResult AtOnce(AdRequest& r) {
    // Slot 8 pays nothing here, whether or not a bridge exists.
    if (r.slot == 8) return Finish(r, AdRequestResult::Nothing);
    OpenADController* bridge = OpenADController::instance.Get();
    // The bridge is only tested for presence, and no ad is requested from it. Slot 9 pays even
    // without one.
    if (r.slot != 9 && !bridge) return Finish(r, AdRequestResult::Nothing);
    MarkDoubled(r);
    RewardSlots::Pay(r.slot);
    return Finish(r, AdRequestResult::PaidAtOnce);
}
}  // namespace

void AdRequests::Preload(int entry, int kind) {
    // Preloading applies to the mediation platform alone; elsewhere, or without a back-end or
    // placement, the call does nothing.
    if (GameData::whichAdplatform != 2) return;
    OrvaneSDKInitialization* sdk = OrvaneSDKInitialization::Instance.Get();
    const std::string* placement = Placement(entry);
    if (sdk && placement) sdk->GetADByID(kind, *placement);
}

AdRequestResult AdRequests::Request(AdRequest request) {
    // Stops a bad slot before it can reach a handler or a payout; the callback still hears
    // NotShown.
    if (!RewardSlots::InRange(request.slot)) {
        engine::Log::Warn(kTag, "ad request for slot " + std::to_string(request.slot) + " refused: slots are 0 to 9");
        return Finish(request, AdRequestResult::Nothing);
    }
    switch (GameData::whichAdplatform) {
        case 1: return SocialNetwork(request);
        case 2: return Mediation(request);
        case 3: return Host(request);
        // Any other platform number, 0 included, pays without showing an ad.
        default: return AtOnce(request);
    }
}

}  // namespace tumble
