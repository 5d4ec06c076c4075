#include "host/OpenADController.h"

#include "core/ClassStatics.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "host/HostContract.h"
#include "host/RewardSlots.h"
#include "host/WatchedAds.h"

namespace tumble {

engine::Handle<OpenADController> OpenADController::instance;
OpenADControllerSettings OpenADController::settings;
static const ClassStatics::Registrar kStaticsOpenADController{"OpenADController", &OpenADController::ResetStatics};

namespace {
constexpr const char* kTag = "Ads";
}

void OpenADController::Awake() {
    if (instance && instance.Get() != this) {
        // The copy's object exists only to hold it; left alive, it would share the name the
        // host sends to.
        engine::Object::Destroy(&object());
        return;
    }
    instance = this;
    engine::Object::DontDestroyOnLoad(&object());
}

void OpenADController::LoadAndShowRewardVedioAd(int rewardIndex, AdDone done) {
    Ask(host::kRewardedAd, rewardIndex, std::move(done));
}

void OpenADController::LoadAndShowFullScreenVedioAd(int rewardIndex, AdDone done) {
    Ask(host::kInterstitialAd, rewardIndex, std::move(done));
}

void OpenADController::Ask(const char* method, int slot, AdDone done) {
    if (!RewardSlots::InRange(slot)) {
        engine::Log::Warn(kTag, "ad request for slot " + std::to_string(slot) + " refused: slots are 0 to 9");
        if (done) done(AdOutcome::NotShown);
        return;
    }
    // Waiting before the call, so a host that answers inside the call still finds the request.
    pending_.push_back({slot, settings.requestTimeoutSeconds, std::move(done)});
    if (!CallJavaFunc(method, {slot})) {
        // No answer can come: drop the request we just added (the newest of its slot) at once.
        for (auto it = pending_.rbegin(); it != pending_.rend(); ++it) {
            if (it->slot != slot) continue;
            AdDone told = std::move(it->done);
            pending_.erase(std::next(it).base());
            if (told) told(AdOutcome::NotShown);
            break;
        }
    }
}

void OpenADController::CloseRewardVedioAdCallBack(int index) {
    RewardSlots::Pay(index);
}

void OpenADController::CloseRewardVedioAdCallBack(const std::string& data) {
    const std::optional<int> slot = host::ReadIntMember(data, "num");
    if (!slot) {
        engine::Log::Warn(kTag, "CloseRewardVedioAdCallBack: unreadable payload \"" + engine::Log::Excerpt(data) +
                                    "\": ignored");
        return;
    }
    engine::Log::Info(kTag, "!!!!!!!!!!!CloseRewardVedioAdCallBack=   " + std::to_string(*slot));
    if (!RewardSlots::InRange(*slot)) {
        engine::Log::Warn(kTag, "reward slot " + std::to_string(*slot) + " is outside 0 to 9: nothing paid");
        return;
    }
    auto it = pending_.begin();
    while (it != pending_.end() && it->slot != *slot) ++it;
    if (it == pending_.end()) {
        engine::Log::Warn(kTag, "no ad request of slot " + std::to_string(*slot) + " is waiting: nothing paid");
        return;
    }
    // Out of the list before paying: the receiver or the requester may ask for the next ad.
    AdDone done = std::move(it->done);
    pending_.erase(it);
    // The host closed a watched ad with its reward: it counts once, here or in its receiver.
    if (RewardSlots::Pay(*slot)) WatchedAds::CountClosedAd(*slot);
    if (done) done(AdOutcome::Closed);
}

void OpenADController::TickRequests(float realDeltaSeconds) {
    std::vector<Pending> expired;
    for (auto it = pending_.begin(); it != pending_.end();) {
        it->secondsLeft -= realDeltaSeconds;
        if (it->secondsLeft > 0.0f) {
            ++it;
            continue;
        }
        expired.push_back(std::move(*it));
        it = pending_.erase(it);
    }
    for (Pending& p : expired) {
        engine::Log::Warn(kTag, "ad request of slot " + std::to_string(p.slot) + " got no answer in time: dropped");
        if (p.done) p.done(AdOutcome::TimedOut);
    }
}

int OpenADController::PendingRequests(int slot) const {
    int n = 0;
    for (const Pending& p : pending_) n += p.slot == slot ? 1 : 0;
    return n;
}

void OpenADController::ResetStatics() {
    instance.Reset();
    settings = {};
}

}  // namespace tumble
