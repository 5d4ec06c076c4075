#pragma once
#include <string>

#include "host/HostApplication.h"
#include "host/PublisherSdkStandIn.h"

namespace tumble {

struct DesktopHostSettings {
    float adSeconds = 3.0f;  ///< s of real time an ad card shows
    /// File in the writable folder that receives the analytics lines.
    std::string analyticsFile = "analytics.log";
};

/// The host the game plays in on a desktop: a rewarded or interstitial ad is a full-screen card
/// with a countdown (DesktopAdCard) that closes with its slot; analytics events are appended as
/// lines to a file in the writable folder (the key never); a share succeeds at once; the channel
/// login answers "logged in". It carries the publisher's account and mediation SDK as a
/// stand-in: the account offers a guest login that succeeds, and a mediation ad is ready at once
/// and plays as the same card, earning its reward when the count ends. Any other method is one
/// it lacks.
class DesktopHost : public HostApplication {
public:
    explicit DesktopHost(DesktopHostSettings settings = {});

    PublisherSdkStandIn sdk;

    HostCallResult Call(std::string_view method, const HostArgs& args) override;
    std::shared_ptr<JavaObject> NewJavaObject(std::string_view className, std::string& error) override;
    void StartAnalytics(const std::string& appKey, const std::string& channel) override;
    void ReportLevelStart(const std::string& level) override;
    void SendEvent(const std::string& eventId, const std::optional<std::string>& label) override;
    void AnalyticsPaused(bool paused) override;
    void AnalyticsEnd() override;

    std::string AnalyticsPath() const;

private:
    void Append(const std::string& line);
    DesktopHostSettings settings_;
    bool analyticsRefused_ = false;  ///< the log could not be appended to; no further tries
};

}  // namespace tumble
