#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "host/JavaJNI.h"

namespace tumble {

/// How an ad request ended, told to the requester so it never waits for ever.
enum class AdOutcome {
    Closed,    ///< the ad closed and its slot was paid through the dispatch
    TimedOut,  ///< no answer within the time limit; nothing paid, the request dropped
    NotShown,  ///< no ad could be asked for (no back-end, the host call failed); nothing paid
    Unrewarded,  ///< a rewarded ad closed before it earned its reward; nothing paid
};
using AdDone = std::function<void(AdOutcome)>;

struct OpenADControllerSettings {
    /// s of real time a request waits for the host's answer before it is dropped.
    float requestTimeoutSeconds = 60.0f;
};

/// Ad back-end 3: asks the host for rewarded and interstitial ads and pays their slots when the
/// host says an ad closed. Lives on the object host::kAdObject, which survives scene loads.
///
/// A reward pays only against a request of that slot that is still waiting, once: an answer with
/// no waiting request, a second answer to one request, a slot outside 0 to 9 or a payload that
/// cannot be read pays nothing (logged). Every request has a time limit.
class OpenADController : public JavaJNI {
public:
    static engine::Handle<OpenADController> instance;
    static OpenADControllerSettings settings;

    /// A second controller (its scene entered again) removes its object: the first keeps the
    /// waiting requests.
    void Awake() override;

    /// Host rewarded video for the slot; `done` is told how it ended.
    void LoadAndShowRewardVedioAd(int rewardIndex, AdDone done = {});
    /// Host interstitial (slot 7).
    void LoadAndShowFullScreenVedioAd(int rewardIndex, AdDone done = {});

    /// The reward dispatch: pays slot `index` through its receiver; any other value pays nothing.
    void CloseRewardVedioAdCallBack(int index);
    /// The host's message when an ad closed: a JSON object whose int member "num" is the slot.
    void CloseRewardVedioAdCallBack(const std::string& data);

    /// Counts the waiting requests down; the ones out of time are dropped and told.
    void TickRequests(float realDeltaSeconds);
    int PendingRequests(int slot) const;
    int PendingRequests() const { return static_cast<int>(pending_.size()); }

    static void ResetStatics();

private:
    struct Pending {
        int slot;
        float secondsLeft;
        AdDone done;
    };
    void Ask(const char* method, int slot, AdDone done);
    std::vector<Pending> pending_;
};

}  // namespace tumble
