#pragma once
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "host/OpenADController.h"
#include "host/OrvaneMediation.h"

namespace tumble {

struct OrvaneSDKSettings {
    float closeDelaySeconds = 0.4f;  ///< real s between the SDK's close and the payout
    float pollStepSeconds = 1.0f;    ///< real s between two readiness checks of a waiting request
    /// Real s a shown ad may stay open without its close before its request is dropped (told
    /// TimedOut); a close that comes later pays nothing.
    float shownAdLimitSeconds = 60.0f;
};

/// Ad back-end 2, the publisher's mediation SDK. Keeps one ad object per placement for the whole
/// run (whichever panel preloads it first), shows an ad when it is ready or covers the screen
/// and checks again once a second, ten steps at most, and pays the reward slot of a closed ad.
///
/// A rewarded ad pays only when the SDK said it earned its reward before it closed; an
/// interstitial pays its slot (the way back to the menu) on its close. Every close is queued and
/// paid once, 0.4 s after it came, against the shown request of its placement; a close with no
/// such request pays nothing. Every request ends: shown and closed, given up after the ten
/// steps, or dropped when a shown ad never closes.
///
/// Lives on the object host::kMediationObject, which survives scene loads; `Instance` is the
/// first live copy (a later copy takes over only once it is gone). Main thread only: the SDK's
/// calls reach it through the listener proxies' queue.
class OrvaneSDKInitialization : public engine::Component {
public:
    static engine::Handle<OrvaneSDKInitialization> Instance;
    /// Poll steps per request.
    static constexpr int COUNTTIME = 10;
    /// The ten placements by reward slot, from the host settings (built-in ids when the file has
    /// none that are sound). Entries 1 and 8, and 5 and 9, are one placement each.
    static const std::vector<std::string>& FacebookADsId();
    /// The list in use: empty until a copy starts, then FacebookADsId.
    static std::vector<std::string> PlatformADsId;
    static OrvaneSDKSettings settings;

    std::map<std::string, std::shared_ptr<Orvane::SDK::MediationRewarded>> AllRewarded;
    std::map<std::string, std::shared_ptr<Orvane::SDK::MediationInterstitial>> AllInterstitial;
    std::unique_ptr<Orvane::SDK::OrvaneMediation> mediation;

    engine::Handle<engine::Object> adLoadingPanel;  ///< the cover of the last request
    int isRepeat = 0;                               ///< the last request's suffix
    int adCountTime = COUNTTIME;                    ///< poll steps left
    engine::RoutineHandle TryLoading;               ///< the running poll
    // The last closed ad.
    std::string platform;
    std::string adType;
    std::string placementId;

    void Start() override;
    void Update() override;

    /// Preload: type 1 rewarded, 2 interstitial; any other type does nothing.
    void GetADByID(int type, const std::string& adId);
    /// Shows the placement's ad, or covers the screen with `adPanel` and polls. `suffix` is 8 or 9
    /// for the requests that share a placement, else 0. A request made while another one waits
    /// for readiness replaces it (the replaced one is told NotShown).
    void PlayADById(int type, const std::string& adId, engine::Object* adPanel, int suffix, AdDone done = {});
    /// The SDK closed an ad; `rewardEarned` says whether a rewarded ad earned its reward first.
    void CloseADHandler(const std::string& _platform, const std::string& _adType, const std::string& _placementId,
                        bool rewardEarned);
    /// Pays the oldest queued close.
    void DelayClosed();
    /// Asked by the lobby after one of its ads closed. Every placement keeps its one ad object
    /// for the run and loads the next ad itself after a show, so nothing is released: an ad
    /// object dropped here could never be preloaded again and its slot would stop paying.
    static void DestroyMediationRewarded();

    /// The reward slot a close of placement index `i` pays for a request with `suffix`; -1 none.
    static int SlotOfClose(int i, int suffix);
    /// The requests shown and waiting for their close.
    size_t OpenRequests() const { return open_.size(); }
    bool Polling() const { return loading_.has_value(); }

    static void ResetStatics();

private:
    struct Request {
        int type = 1;
        std::string adId;
        int suffix = 0;
        AdDone done;
        float secondsOpen = 0.0f;
    };
    struct Closed {
        std::string platform;
        std::string adType;
        std::string placementId;
        bool rewardEarned = false;
    };
    engine::Routine TryLoadAD(std::string adId, int type);
    /// Shows the stored ad of the type when it is ready; false when it is not.
    bool ShowIfReady(int type, const std::string& adId);
    void Opened();

    std::optional<Request> loading_;  ///< the request waiting for its ad to be ready
    std::vector<Request> open_;       ///< shown, waiting for the close
    std::deque<Closed> closes_;       ///< closes waiting for their payout
};

}  // namespace tumble
