#pragma once
#include <functional>
#include <string>

#include "engine/Handle.h"
#include "host/OpenADController.h"

namespace engine {
class Object;
}

namespace tumble {

/// One feature's ad action.
struct AdRequest {
    int slot = 0;
    /// The analytics label of the slots that report their request on back-end 3: the finishing
    /// place for slot 0 ("end_boost_01"); slot 2 ("trophy_ad_01") reads "MadelLevelId" when empty.
    std::string label;
    /// Slot 6: marks the seven-day claim doubled, where the setting's row says so.
    std::function<void()> markDoubled;
    /// Told how the request ended (at once when it pays at once or cannot be made).
    AdDone done;
    /// The cover shown while the mediation back-end waits for the ad to be ready.
    engine::Handle<engine::Object> loadingPanel;
};

/// What the request did.
enum class AdRequestResult {
    Waiting,    ///< an ad was asked for; its answer pays later, or the time limit ends it
    PaidAtOnce, ///< the slot was paid through the dispatch without an ad
    Nothing,    ///< no ad and no payout
};

/// The one place where a feature's ad request meets the ad setting (GameData::whichAdplatform):
/// 1 the social network's back-end, which shows nothing; 2 the publisher's mediation SDK through
/// OrvaneSDKInitialization (entry = slot, interstitial for 7, suffix 8 and 9 for the slots that
/// share a placement); 3 the host through OpenADController; any other value pays at once where
/// the slot allows it. Back-end 3 and the pay-at-once road need the bridge object
/// (OpenADController::instance), except slot 9 on the pay-at-once road; back-end 2 needs
/// OrvaneSDKInitialization::Instance.
class AdRequests {
public:
    static AdRequestResult Request(AdRequest request);
    /// What a panel does when it starts: with the mediation back-end, prepares the placement of
    /// entry `entry` (kind 1 rewarded, 2 interstitial); with any other setting nothing.
    static void Preload(int entry, int kind = 1);
};

}  // namespace tumble
