/*
 * Wraps the mediation SDK's ad objects and brings their reports back to the game. A MediationAd
 * creates its host object and initialises it with the placement; SetAdListener then hands the SDK
 * an AdListenerAdapter around the game's listener. The adapter's calls arrive by name, are queued
 * to the main thread and sorted there by Forward.
 */
#include "host/OrvaneMediation.h"

#include "engine/Log.h"
#include "host/HostContract.h"

namespace tumble::Orvane::SDK {

namespace {
constexpr const char* kTag = "Ads";
}

void AdListenerAdapter::OnJavaCall(std::string_view method, const std::vector<std::string>& args) {
    MainThreadCalls::Post([self = shared_from_this(), method = std::string(method), args] { self->Forward(method, args); });
}

void AdListenerAdapter::Forward(const std::string& method, const std::vector<std::string>& a) {
    // Null if the adapter was made without a listener; each branch tests it, so such a call ends
    // in the warning.
    IAdListener* l = adListener.get();
    // An error carries four arguments, the other reports three; the size is settled before a[i] is
    // read.
    const bool three = a.size() == 3;
    if (l && method == host::kProxyAdError && a.size() == 4) l->OnAdError(a[0], a[1], a[2], a[3]);
    else if (l && three && method == host::kProxyAdClosed) l->OnAdClosed(a[0], a[1], a[2]);
    else if (l && three && method == host::kProxyAdLoaded) l->OnAdLoaded(a[0], a[1], a[2]);
    else if (l && three && method == host::kProxyAdClick) l->OnAdClick(a[0], a[1], a[2]);
    else if (l && three && method == host::kProxyAdShow) l->OnAdShow(a[0], a[1], a[2]);
    else if (l && three && method == host::kProxyAdRewarded) l->OnAdRewarded(a[0], a[1], a[2]);
    else
        engine::Log::Warn(kTag, "ad listener: unknown call " + method + " with " + std::to_string(a.size()) +
                                    " argument(s): ignored");
}

OrvaneMediation::OrvaneMediation() : mActivity(HostApplication::Current() != nullptr) {}

void OrvaneMediation::SetDebug(bool isDebug) const {
    if (mActivity) javabridge::CallActivity(host::kMediationSetDebug, {isDebug});
}

MediationAd::MediationAd(const char* className, std::string placementId) : placementId_(std::move(placementId)) {
    if (!HostApplication::Current()) return;
    javaObject_ = javabridge::NewObject(className);
    // An object whose init fails is let go again, so made() is true only after both steps
    // succeeded.
    if (javaObject_ && !javabridge::CallObject(javaObject_.get(), host::kAdInit, {HostActivity{}, placementId_}))
        javaObject_.reset();
}

bool MediationAd::IsReady() const {
    const std::optional<HostCallResult> r = javabridge::CallObject(javaObject_.get(), host::kAdIsReady);
    // A failed call, or any text other than exactly "true", counts as not ready.
    return r && r->text == "true";
}

void MediationAd::Show() const { javabridge::CallObject(javaObject_.get(), host::kAdShow, {false}); }

void MediationAd::SetAdListener(std::shared_ptr<IAdListener> adListener) const {
    if (!javaObject_) return;
    // Each call wraps the listener in a new adapter; an ad that was not made gets none.
    std::shared_ptr<JavaProxy> proxy = AdListenerAdapter::Create(std::move(adListener));
    javabridge::CallObject(javaObject_.get(), host::kAdSetListener, {std::move(proxy)});
}

MediationRewarded::MediationRewarded(std::string placementId)
    : MediationAd(host::kMediationRewardedClass, std::move(placementId)) {}

MediationInterstitial::MediationInterstitial(std::string placementId)
    : MediationAd(host::kMediationInterstitialClass, std::move(placementId)) {}

}  // namespace tumble::Orvane::SDK
