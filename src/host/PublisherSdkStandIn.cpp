#include "host/PublisherSdkStandIn.h"

#include <thread>

#include <nlohmann/json.hpp>

#include "host/HostContract.h"

namespace tumble {

namespace {
constexpr const char* kPlatform = "standin";

// The first proxy argument counts, wherever it stands in the list. Both callers turn a null result
// into a failed call.
std::shared_ptr<JavaProxy> ProxyIn(const HostArgs& args) {
    for (const HostArg& a : args)
        if (const auto* p = std::get_if<std::shared_ptr<JavaProxy>>(&a)) return *p;
    return nullptr;
}
}  // namespace

class PublisherSdkStandIn::Ad : public JavaObject {
public:
    Ad(PublisherSdkStandIn& sdk, bool rewarded) : sdk_(sdk), rewarded_(rewarded) {}

    HostCallResult Call(std::string_view method, const HostArgs& args) override {
        // Recorded before the method is examined, so refused and unknown calls are listed too. A
        // first init is listed with an empty placement, since placement_ is set only below.
        sdk_.adCalls.push_back(placement_ + " " + std::string(method));
        if (method == host::kAdInit) {
            if (args.size() != 2 || !std::holds_alternative<HostActivity>(args[0]) ||
                !std::holds_alternative<std::string>(args[1]))
                return HostCallResult::Failed("init expects the activity and a placement id");
            placement_ = std::get<std::string>(args[1]);
            return {};
        }
        if (method == host::kAdSetListener) {
            listener_ = ProxyIn(args);
            if (!listener_) return HostCallResult::Failed("setAdListener expects a listener proxy");
            return {};
        }
        if (method == host::kAdIsReady) {
            // Counted before the answer: with readyAtPoll 3 the first two checks say false and the
            // third says true.
            ++polls_;
            return HostCallResult::Text(Ready() ? "true" : "false");
        }
        if (method == host::kAdShow) {
            if (!Ready()) return HostCallResult::Failed("show: the ad of " + placement_ + " is not ready");
            Play();
            return {};
        }
        return HostCallResult::Failed("the ad object has no method " + std::string(method));
    }

private:
    // Only isReady raises polls_, so a show without a check before it fails even with readyAtPoll
    // 1. The test for > 0 is what makes 0 mean never, as polls_ >= 0 always holds.
    bool Ready() const { return sdk_.script.readyAtPoll > 0 && polls_ >= sdk_.script.readyAtPoll; }
    std::vector<std::string> Args() const { return {kPlatform, rewarded_ ? "rewarded" : "interstitial", placement_}; }

    void Play() {
        // Read once before the first callback, so a listener that changes the script affects the
        // next show and not this one.
        const PublisherSdkScript::Show show = sdk_.script.show;
        sdk_.CallBack(listener_, host::kProxyAdShow, Args());
        // Leaves polls_ as it is, so an ad that never closes stays ready.
        if (show == PublisherSdkScript::Show::Never) return;
        // The next show needs a fresh load, as a real placement does.
        polls_ = 0;
        // Owns copies of the listener and arguments, because a player may run it after this ad
        // object is gone. The reward goes out before the close, and an interstitial sends none.
        auto end = [listener = listener_, sdk = &sdk_, args = Args(), rewarded = rewarded_, show] {
            if (rewarded && show == PublisherSdkScript::Show::RewardThenClose)
                sdk->CallBack(listener, host::kProxyAdRewarded, args);
            sdk->CallBack(listener, host::kProxyAdClosed, args);
        };
        // Without a player the ad ends inside the show call: the listener has heard of the close
        // before show returns.
        if (sdk_.player)
            sdk_.player(std::move(end));
        else
            end();
    }

    PublisherSdkStandIn& sdk_;
    bool rewarded_;
    std::string placement_;
    std::shared_ptr<JavaProxy> listener_;
    int polls_ = 0;
};

void PublisherSdkStandIn::CallBack(const std::shared_ptr<JavaProxy>& proxy, std::string method,
                                   std::vector<std::string> args) const {
    if (!proxy) return;
    if (!script.callFromOtherThread) {
        proxy->OnJavaCall(method, args);
        return;
    }
    // Joined at once, so the proxy has been called by the time this returns in either mode. A
    // proxy that waited for the calling thread would hang here.
    std::thread sdkThread([proxy, method = std::move(method), args = std::move(args)] { proxy->OnJavaCall(method, args); });
    sdkThread.join();
}

std::optional<HostCallResult> PublisherSdkStandIn::Call(std::string_view method, const HostArgs& args) {
    if (method == host::kOrvaneSupportedLogin) return HostCallResult::Text(script.supportedLoginJson.value_or(""));
    if (method == host::kOrvaneModuleName) return HostCallResult::Text(script.moduleName);
    if (method == host::kMediationSetDebug) return HostCallResult{};
    const char* kind = method == host::kOrvaneLoginGoogle      ? "google"
                       : method == host::kOrvaneLoginFacebook  ? "facebook"
                       : method == host::kOrvaneLoginAnonymous ? "anonymous"
                                                               : nullptr;
    // An empty optional tells the caller to look elsewhere for the method; a failed result is
    // still the SDK's answer.
    if (!kind) return std::nullopt;
    std::shared_ptr<JavaProxy> callback = ProxyIn(args);
    if (!callback) return HostCallResult::Failed(std::string(method) + " expects the login callback proxy");
    logins.emplace_back(kind);
    using L = PublisherSdkScript::Login;
    switch (script.login) {
        case L::Succeed: {
            const nlohmann::json user = {{"unid", "standin-000001"}, {"login_type", kind},
                                         {"accessToken", "standin-token"}, {"nick_name", "Guest"},
                                         {"platform", "android"}};
            CallBack(callback, host::kProxyLoginSuccess, {user.dump()});
            break;
        }
        case L::EmptyReply: CallBack(callback, host::kProxyLoginSuccess, {""}); break;
        case L::Fail: CallBack(callback, host::kProxyLoginFailed, {script.failureCode, script.failureMessage}); break;
        case L::Never: break;
    }
    // The same result for every scripted outcome: only the callback tells how the login went, and
    // it has already run by now.
    return HostCallResult{};
}

std::shared_ptr<JavaObject> PublisherSdkStandIn::NewObject(std::string_view className, std::string& error) {
    if (className == host::kMediationRewardedClass) return std::make_shared<Ad>(*this, true);
    if (className == host::kMediationInterstitialClass) return std::make_shared<Ad>(*this, false);
    error = "the host has no class " + std::string(className);
    return nullptr;
}

}  // namespace tumble
