/*
 * Keeps one ad object per type and placement, shows it on request and pays its reward slot after
 * it closes. PlayADById parks the request in loading_, where TryLoadAD polls until the ad is ready
 * or the count runs out; once shown, the request moves to open_. A close reported to
 * OrvaneAdListener waits in closes_ for a delay, then DelayClosed pairs it with the open request,
 * pays and tells the requester. Update drops shown requests whose close never comes. Start must
 * run first, since closes travel through Instance and slots are looked up in PlatformADsId.
 */
#include "host/OrvaneSDKInitialization.h"

#include <algorithm>
#include <optional>

#include <pugixml.hpp>

#include "core/ClassStatics.h"
#include "core/DelayDo.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "host/RewardSlots.h"
#include "host/WatchedAds.h"

namespace tumble {

using Orvane::SDK::MediationInterstitial;
using Orvane::SDK::MediationRewarded;

engine::Handle<OrvaneSDKInitialization> OrvaneSDKInitialization::Instance;
std::vector<std::string> OrvaneSDKInitialization::PlatformADsId;
OrvaneSDKSettings OrvaneSDKInitialization::settings;
static const ClassStatics::Registrar kStaticsOrvaneSDKInitialization{"OrvaneSDKInitialization",
                                                                     &OrvaneSDKInitialization::ResetStatics};

namespace {
constexpr const char* kTag = "Ads";
constexpr const char* kSettingsFile = "HostSettings.xml";
// The ad types callers pass in; with another value GetADByID makes nothing and ShowIfReady answers
// false.
constexpr int kRewarded = 1;
constexpr int kInterstitial = 2;
constexpr size_t kPlacements = 10;
// Serves both as a position in PlatformADsId and as the reward slot paid for it.
constexpr int kMenuReturnEntry = 7;

// Used when the host settings hold no sound list; entries 8 and 9 repeat 1 and 5.
const std::vector<std::string> kBuiltInPlacements = {
    "4172903518820410", "4172903518820411", "4172903518820412", "4172903518820413", "4172903518820414",
    "4172903518820415", "4172903518820416", "4172903518820417", "4172903518820411", "4172903518820415",
};

bool IsPlacementId(const std::string& id) {
    return id.size() == 16 && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<std::vector<std::string>> ReadPlacements() {
    const std::string path = engine::Files::Join(engine::Files::DataDir(), kSettingsFile);
    const std::optional<std::string> text = engine::Files::ReadText(path);
    if (!text) return std::nullopt;
    pugi::xml_document doc;
    if (!doc.load_buffer(text->data(), text->size())) return std::nullopt;
    std::vector<std::string> ids(kPlacements);
    for (pugi::xml_node p : doc.document_element().child("mediation").children("placement")) {
        // A missing slot attribute reads as -1 and rejects the whole file. If a slot is listed
        // twice, the later entry wins.
        const int slot = p.attribute("slot").as_int(-1);
        if (slot < 0 || slot >= static_cast<int>(kPlacements)) return std::nullopt;
        ids[static_cast<size_t>(slot)] = p.attribute("id").as_string();
    }
    // All ten slots must be filled: one left out stays empty, fails the 16-digit test and discards
    // the other nine too, so file ids and built-in ids are never mixed.
    for (const std::string& id : ids)
        if (!IsPlacementId(id)) return std::nullopt;
    return ids;
}

std::string TypeName(int type) { return std::to_string(type); }
}  // namespace

/// The game's listener on every preloaded ad: logs the SDK's reports and hands closes on, with
/// whether a rewarded video earned its reward since it was last closed.
class OrvaneAdListener : public Orvane::SDK::IAdListener {
public:
    explicit OrvaneAdListener(int type) : type_(type) {}

    void OnAdError(const std::string& p, const std::string& t, const std::string& msg, const std::string& id) override {
        engine::Log::Info(kTag, p + " 广告加载出现错误 " + t + " >>> " + id + " (" + msg + ")");
    }
    void OnAdClosed(const std::string& p, const std::string& t, const std::string& id) override {
        engine::Log::Info(kTag, p + " 广告已经关闭 " + t + " >>> " + id);
        // Taken and cleared before the close is handed on: the listener stays with its ad object
        // for later showings, and each of them must earn its reward anew.
        const bool earned = rewardEarned_;
        rewardEarned_ = false;
        // An interstitial has nothing to earn, so its close always counts as earned; a rewarded
        // video's close counts only if OnAdRewarded came before it.
        if (OrvaneSDKInitialization* sdk = OrvaneSDKInitialization::Instance.Get())
            sdk->CloseADHandler(p, t, id, type_ == kInterstitial || earned);
    }
    void OnAdLoaded(const std::string& p, const std::string& t, const std::string& id) override {
        engine::Log::Info(kTag, p + " 加载完毕 " + t + " >>> " + id);
    }
    void OnAdClick(const std::string& p, const std::string& t, const std::string& id) override {
        (void)id;
        engine::Log::Info(kTag, p + " 广告被点击了啊 " + t);
    }
    void OnAdShow(const std::string& p, const std::string& t, const std::string& id) override {
        engine::Log::Info(kTag, p + " 广告正在显示 " + t + " >>> " + id);
    }
    void OnAdRewarded(const std::string& p, const std::string& t, const std::string& id) override {
        engine::Log::Info(kTag, p + " 广告奖励已达成 " + t + " >>> " + id);
        rewardEarned_ = true;
    }

private:
    int type_;
    bool rewardEarned_ = false;
};

// The settings are read on the first call only. ResetStatics does not clear this list, so an
// edited file takes effect with the next run of the program.
const std::vector<std::string>& OrvaneSDKInitialization::FacebookADsId() {
    static const std::vector<std::string> ids = [] {
        if (std::optional<std::vector<std::string>> read = ReadPlacements()) return *read;
        engine::Log::Info(kTag, "no sound mediation placements in the host settings: the built-in ids are used");
        return kBuiltInPlacements;
    }();
    return ids;
}

void OrvaneSDKInitialization::Start() {
    // While Instance is set, a further object makes no mediation of its own and only refills the
    // placement list.
    if (!Instance) {
        Instance = this;
        mediation = std::make_unique<Orvane::SDK::OrvaneMediation>();
        mediation->SetDebug(true);
    }
    PlatformADsId = FacebookADsId();
}

// An id already in the map is left alone. Entries 1 and 8 of the built-in list hold the same id,
// so asking for both yields one object with one listener.
void OrvaneSDKInitialization::GetADByID(int type, const std::string& adId) {
    if (type == kInterstitial) {
        if (AllInterstitial.count(adId)) return;
        auto ad = std::make_shared<MediationInterstitial>(adId);
        ad->SetAdListener(std::make_shared<OrvaneAdListener>(kInterstitial));
        AllInterstitial.emplace(adId, std::move(ad));
        engine::Log::Info(kTag, "插屏广告OK" + adId);
    } else if (type == kRewarded) {
        if (AllRewarded.count(adId)) return;
        auto ad = std::make_shared<MediationRewarded>(adId);
        ad->SetAdListener(std::make_shared<OrvaneAdListener>(kRewarded));
        AllRewarded.emplace(adId, std::move(ad));
        engine::Log::Info(kTag, "激励广告OK" + adId);
    }
}

// False also when GetADByID never made the ad, as nothing is created here. True means Show() was
// called, not that the ad appeared; the limit in Update covers one that never reports back.
bool OrvaneSDKInitialization::ShowIfReady(int type, const std::string& adId) {
    if (type == kInterstitial) {
        const auto it = AllInterstitial.find(adId);
        if (it == AllInterstitial.end() || !it->second->IsReady()) return false;
        it->second->Show();
        return true;
    }
    if (type == kRewarded) {
        const auto it = AllRewarded.find(adId);
        if (it == AllRewarded.end() || !it->second->IsReady()) return false;
        it->second->Show();
        return true;
    }
    return false;
}

// Moves the request from waiting to shown and starts its clock at zero, so time spent polling does
// not count against shownAdLimitSeconds.
void OrvaneSDKInitialization::Opened() {
    if (!loading_) return;
    loading_->secondsOpen = 0.0f;
    open_.push_back(std::move(*loading_));
    loading_.reset();
}

void OrvaneSDKInitialization::PlayADById(int type, const std::string& adId, engine::Object* adPanel, int suffix,
                                         AdDone done) {
    // One request waits for readiness at a time: a new one replaces it.
    if (TryLoading) StopCoroutine(TryLoading);
    TryLoading = {};
    if (loading_) {
        AdDone replaced = std::move(loading_->done);
        loading_.reset();
        if (replaced) replaced(AdOutcome::NotShown);
    }
    adLoadingPanel = adPanel;
    isRepeat = suffix;
    // The suffix travels with the request, so a close is resolved with the value of its own
    // request even after a later call has overwritten isRepeat.
    loading_ = Request{type, adId, suffix, std::move(done), 0.0f};

    const bool shown = ShowIfReady(type, adId);
    if (shown) {
        engine::Log::Info(kTag, TypeName(type) + (type == kInterstitial ? "<<<<<插屏广告 I'm Done,I'm Playing!!!"
                                                                        : "<<<<<激励广告 I'm Done,I'm Playing!!!") +
                                    adId);
    }
    // The cover is up only while the player waits: an ad that shows at once hides it, otherwise
    // TryLoadAD takes it down.
    if (engine::Object* cover = adLoadingPanel.Get()) {
        cover->SetActive(!shown);
        // A cover closed by hand earlier hid its card with it: the card comes back with the cover.
        if (!shown && cover->transform().childCount() > 0) cover->transform().GetChild(0)->object().SetActive(true);
    }
    if (shown) {
        Opened();
        return;
    }
    adCountTime = COUNTTIME;
    engine::Log::Info(kTag, TypeName(type) + " <<<<<我还没准备好，努力去加载ADIng!!" + adId);
    const engine::RoutineHandle poll = StartCoroutine(TryLoadAD(adId, type), "TryLoadAD");
    // Its first step runs inside the start and may already have ended it.
    TryLoading = IsRunning(poll) ? poll : engine::RoutineHandle{};
    if (!poll && loading_) {
        // The object is inactive: no poll can run, so the request ends here.
        if (engine::Object* cover = adLoadingPanel.Get()) cover->SetActive(false);
        AdDone told = std::move(loading_->done);
        loading_.reset();
        if (told) told(AdOutcome::NotShown);
    }
}

engine::Routine OrvaneSDKInitialization::TryLoadAD(std::string adId, int type) {
    for (;;) {
        // Counted down before the try, so a count of 3 gives two tries, each followed by a wait,
        // and the third pass gives up.
        --adCountTime;
        if (adCountTime <= 0) {
            if (engine::Object* cover = adLoadingPanel.Get()) cover->SetActive(false);
            // TryLoading and loading_ are emptied before the requester is told, because its
            // callback may call PlayADById, which would otherwise stop this running routine and
            // answer the same request twice.
            TryLoading = {};
            AdDone told = loading_ ? std::move(loading_->done) : AdDone{};
            loading_.reset();
            engine::Log::Info(kTag, TypeName(type) + " <<<<<等花儿开无果 " + adId);
            // The result screen's interstitial that never came still leaves for the menu.
            if (type == kInterstitial && PlatformADsId.size() > kMenuReturnEntry &&
                adId == PlatformADsId[kMenuReturnEntry])
                RewardSlots::Pay(kMenuReturnEntry);
            if (told) told(AdOutcome::TimedOut);
            co_return;
        }
        if (ShowIfReady(type, adId)) {
            if (engine::Object* cover = adLoadingPanel.Get()) cover->SetActive(false);
            TryLoading = {};
            engine::Log::Info(kTag, TypeName(type) + " <<<<<终于等到你" + adId);
            Opened();
            co_return;
        }
        co_await engine::WaitForSecondsRealtime(settings.pollStepSeconds);
    }
}

void OrvaneSDKInitialization::CloseADHandler(const std::string& _platform, const std::string& _adType,
                                             const std::string& _placementId, bool rewardEarned) {
    // These fields hold just the latest close; DelayClosed works from the queued copy.
    platform = _platform;
    adType = _adType;
    placementId = _placementId;
    // Queued, so two closes within the delay are each paid once.
    closes_.push_back({_platform, _adType, _placementId, rewardEarned});
    // The delayed call holds a handle, not a bare pointer, so it does nothing if this object is
    // gone by then.
    engine::Handle<OrvaneSDKInitialization> self(this);
    DelayDo::DelayToDo(this, settings.closeDelaySeconds, [self] {
        if (OrvaneSDKInitialization* s = self.Get()) s->DelayClosed();
    }, true);
}

// Turns a list position into a reward slot, using the suffix where two slots share a placement.
// With the built-in list an ad requested for slot 8 is found at position 1, and suffix 8 makes it
// slot 8; any other suffix leaves it 1. An unlisted placement comes in as -1 and stays -1.
int OrvaneSDKInitialization::SlotOfClose(int i, int suffix) {
    switch (i) {
        case 1: return suffix == 8 ? 8 : 1;
        case 5: return suffix == 9 ? 9 : 5;
        case 0: case 2: case 3: case 4: case 6: case 7: return i;
        default: return -1;
    }
}

void OrvaneSDKInitialization::DelayClosed() {
    if (closes_.empty()) return;
    // Each close schedules one call of this method and each call takes one entry, oldest first.
    const Closed c = std::move(closes_.front());
    closes_.pop_front();

    // Finds the first match only, so for an id listed twice the lower position results and
    // SlotOfClose has to tell the two apart.
    const auto at = std::find(PlatformADsId.begin(), PlatformADsId.end(), c.placementId);
    const int i = at == PlatformADsId.end() ? -1 : static_cast<int>(at - PlatformADsId.begin());
    engine::Log::Info(kTag, std::to_string(i) + " <<<<<我关闭了广告" + c.placementId);

    // With several open requests for one placement, the one shown first is answered first.
    const auto req = std::find_if(open_.begin(), open_.end(), [&](const Request& r) { return r.adId == c.placementId; });
    if (req == open_.end()) {
        engine::Log::Warn(kTag, "an ad of placement " + c.placementId + " closed with no request waiting: nothing paid");
        return;
    }
    // Out of the list before anything is paid or told: a callback may ask for the next ad, and the
    // push into open_ would invalidate req.
    Request r = std::move(*req);
    open_.erase(req);
    const int slot = SlotOfClose(i, r.suffix);
    if (slot < 0) {
        engine::Log::Warn(kTag, "placement " + c.placementId + " is not in the placement list: nothing paid");
        if (r.done) r.done(AdOutcome::NotShown);
        return;
    }
    if (!c.rewardEarned) {
        engine::Log::Info(kTag, "the ad of slot " + std::to_string(slot) + " closed before its reward: nothing paid");
        if (r.done) r.done(AdOutcome::Unrewarded);
        return;
    }
    // A watched ad counts once: here, unless its receiver counts it.
    if (RewardSlots::Pay(slot)) WatchedAds::CountClosedAd(slot);
    if (r.done) r.done(AdOutcome::Closed);
}

// Leaves AllRewarded untouched; with the map emptied, ShowIfReady would find no rewarded ad until
// GetADByID had made it again.
void OrvaneSDKInitialization::DestroyMediationRewarded() {
    engine::Log::Info(kTag, "the rewarded ad objects stay: each placement keeps its one for the run");
}

void OrvaneSDKInitialization::Update() {
    if (open_.empty()) return;
    // Unscaled time, so the limit keeps running while the game's own time is slowed or stopped.
    const float dt = engine::Time::unscaledDeltaTime();
    std::vector<Request> expired;
    for (auto it = open_.begin(); it != open_.end();) {
        it->secondsOpen += dt;
        if (it->secondsOpen < settings.shownAdLimitSeconds) {
            ++it;
            continue;
        }
        // Collected first and told after the loop, because a callback may show another ad and grow
        // open_ during the walk. A close that arrives after the drop finds no request and pays
        // nothing.
        expired.push_back(std::move(*it));
        it = open_.erase(it);
    }
    for (Request& r : expired) {
        engine::Log::Warn(kTag, "the ad of placement " + r.adId + " never closed: its request is dropped");
        if (r.done) r.done(AdOutcome::TimedOut);
    }
}

// PlatformADsId stays empty until the next Start; a close handled before that finds no slot and
// pays nothing.
void OrvaneSDKInitialization::ResetStatics() {
    Instance.Reset();
    PlatformADsId.clear();
    settings = {};
}

}  // namespace tumble
