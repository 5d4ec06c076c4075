#pragma once
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace tumble {

/// Analytics: starts the host's analytics service and sends named events with an optional text
/// label. Only the ad setting 3 (the host back-end) reports anything.
///
/// The service's application key is configuration: it is read at start from the packaged
/// settings file (kSettingsFile, element "analytics", attribute "appkey") and handed to the host,
/// never written to a log. Its object survives scene loads.
class TallyManager : public engine::Component {
public:
    static constexpr const char* kSettingsFile = "HostSettings.xml";
    static constexpr const char* kChannel = "App Store";

    /// Sending switch.
    static bool isEnable;
    /// The key in use: 24 lowercase hexadecimal digits; empty until a start read a sound one.
    static std::string appkey;

    void Awake() override;
    /// With setting 3: reads the key, starts the service with it and the channel, and reports
    /// the start of the level "loading". A missing or malformed key is logged (not its text)
    /// and the service is not started; events still go to the host.
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    /// Sends the event when setting 3 is in force and isEnable is set; "" sends it without label.
    static void TallyStatistics(const std::string& eventId, const std::string& param);

    static bool IsSoundKey(std::string_view key);
    /// The key held by the settings file; empty (logged) when it cannot be read or is malformed.
    static std::string ReadKey();

    static void ResetStatics();
};

}  // namespace tumble
