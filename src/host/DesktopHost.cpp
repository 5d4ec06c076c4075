#include "host/DesktopHost.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "host/DesktopAdCard.h"
#include "host/HostContract.h"

namespace tumble {

DesktopHost::DesktopHost(DesktopHostSettings settings) : settings_(std::move(settings)) {
    sdk.script.supportedLoginJson = "[\"guest\"]";
    const float seconds = settings_.adSeconds;
    sdk.player = [seconds](std::function<void()> finished) { DesktopAdCard::Show(-1, seconds, std::move(finished)); };
}

std::shared_ptr<JavaObject> DesktopHost::NewJavaObject(std::string_view className, std::string& error) {
    return sdk.NewObject(className, error);
}

HostCallResult DesktopHost::Call(std::string_view method, const HostArgs& args) {
    if (std::optional<HostCallResult> sdkResult = sdk.Call(method, args)) return *sdkResult;
    if (method == host::kRewardedAd || method == host::kInterstitialAd) {
        if (args.size() != 1 || !std::holds_alternative<int>(args[0]))
            return HostCallResult::Failed(std::string(method) + ": expects one int slot");
        DesktopAdCard::Show(std::get<int>(args[0]), settings_.adSeconds);
        return {};
    }
    if (method == host::kSdkLogin || method == host::kShareFriend || method == host::kShareTimeline) {
        if (auto answer = host::AnswerFor(method, args)) Post(std::move(*answer));
        return method == host::kSdkLogin ? HostCallResult{} : HostCallResult::Text("desktop share");
    }
    if (method == host::kExitGame || method == host::kSubmitExtraData) return {};
    // The social network's SDK is started and shows nothing, as on the phone.
    if (method == host::kSocialAdsInit) {
        engine::Log::Info("Ads", "the social network's ad SDK is started");
        return {};
    }
    return HostCallResult::Failed("the host has no method " + std::string(method));
}

std::string DesktopHost::AnalyticsPath() const {
    return engine::Files::Join(engine::Files::WritableDir(), settings_.analyticsFile);
}

void DesktopHost::Append(const std::string& line) {
    if (analyticsRefused_) return;
    std::string why;
    if (engine::Files::AppendToLog(AnalyticsPath(), line + '\n', &why)) return;
    // What stands at the name (a link, a FIFO, a folder) stays there for the rest of the run:
    // one line says so, and the events go unrecorded rather than each waiting or failing in turn.
    analyticsRefused_ = true;
    engine::Log::Warn("Analytics", "cannot append to " + AnalyticsPath() + ": " + why + "; the run goes on without the analytics log");
}

void DesktopHost::StartAnalytics(const std::string& appKey, const std::string& channel) {
    (void)appKey;  // handed to a real service only; never written
    Append("start channel=" + channel);
}

void DesktopHost::ReportLevelStart(const std::string& level) { Append("level " + level); }

void DesktopHost::SendEvent(const std::string& eventId, const std::optional<std::string>& label) {
    Append(label ? "event " + eventId + " label=" + *label : "event " + eventId);
}

void DesktopHost::AnalyticsPaused(bool paused) { Append(paused ? "pause" : "resume"); }

void DesktopHost::AnalyticsEnd() { Append("end"); }

}  // namespace tumble
