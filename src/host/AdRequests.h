#pragma once
#include <functional>
#include <string>

#include "host/OpenADController.h"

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
};

/// What the request did.
enum class AdRequestResult {
    Waiting,    ///< an ad was asked for; its answer pays later, or the time limit ends it
    PaidAtOnce, ///< the slot was paid through the dispatch without an ad
    Nothing,    ///< no ad and no payout
};

/// The one place where a feature's ad request meets the ad setting (GameData::whichAdplatform):
/// 1 the social network's back-end, which shows nothing; 2 the mediation back-end, not part of
/// this build, which shows nothing either; 3 the host through OpenADController; any other value
/// pays at once where the slot allows it. Back-end 3 and the pay-at-once road need the bridge
/// object (OpenADController::instance), except slot 9 on the pay-at-once road.
class AdRequests {
public:
    static AdRequestResult Request(AdRequest request);
};

}  // namespace tumble
