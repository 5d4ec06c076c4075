/*
 * Passes start, pause, quit and named events to the host's analytics calls, as long as the ad
 * setting is 3 and a host exists. Start gets the key from ReadKey, which returns an empty text for
 * every failure, so one test decides whether the service starts. The switch and the key are static
 * and keep their values until ResetStatics.
 */
#include "host/TallyManager.h"

#include <pugixml.hpp>

#include "core/ClassStatics.h"
#include "core/GameData.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "host/HostApplication.h"

namespace tumble {

bool TallyManager::isEnable = true;
std::string TallyManager::appkey;
static const ClassStatics::Registrar kStaticsTallyManager{"TallyManager", &TallyManager::ResetStatics};

namespace {
constexpr const char* kTag = "Analytics";
constexpr int kHostSetting = 3;
}  // namespace

void TallyManager::Awake() { engine::Object::DontDestroyOnLoad(&object()); }

// Uppercase A to F fails too: such a key is refused, not converted.
bool TallyManager::IsSoundKey(std::string_view key) {
    if (key.size() != 24) return false;
    for (char c : key)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string TallyManager::ReadKey() {
    const std::string path = engine::Files::Join(engine::Files::DataDir(), kSettingsFile);
    // Only the path goes to the log: the file's text holds the key.
    const std::optional<std::string> text = engine::Files::ReadText(path);
    if (!text) {
        engine::Log::Warn(kTag, "no analytics settings at " + path + ": the service is not started");
        return {};
    }
    pugi::xml_document doc;
    if (!doc.load_buffer(text->data(), text->size())) {
        engine::Log::Warn(kTag, "the analytics settings " + path + " do not parse: the service is not started");
        return {};
    }
    // pugixml gives null nodes for a missing root or element, and a null attribute reads as "".
    // All these cases therefore reach IsSoundKey as an empty key and are refused there.
    const pugi::xml_node analytics = doc.document_element().child("analytics");
    if (analytics.next_sibling("analytics"))
        engine::Log::Warn(kTag, "the analytics settings " + path + " hold a second <analytics> element; the first one counts");
    const std::string key = analytics.attribute("appkey").as_string();
    if (!IsSoundKey(key)) {
        engine::Log::Warn(kTag, "the analytics key in " + path +
                                    " is not 24 lowercase hexadecimal digits: the service is not started");
        return {};
    }
    return key;
}

void TallyManager::Start() {
    if (GameData::whichAdplatform != kHostSetting) return;
    HostApplication* host = HostApplication::Current();
    if (!host) return;
    // Stored before the test, so a failed read also clears a key left by an earlier start.
    appkey = ReadKey();
    if (appkey.empty()) return;
    host->StartAnalytics(appkey, kChannel);
    host->ReportLevelStart("loading");
}

// Depends on neither appkey nor isEnable, so a pause is passed on even when the key was refused
// and the service not started.
void TallyManager::OnApplicationPause(bool paused) {
    if (GameData::whichAdplatform != kHostSetting) return;
    if (HostApplication* host = HostApplication::Current()) host->AnalyticsPaused(paused);
}

void TallyManager::OnApplicationQuit() {
    if (GameData::whichAdplatform != kHostSetting) return;
    if (HostApplication* host = HostApplication::Current()) host->AnalyticsEnd();
}

void TallyManager::TallyStatistics(const std::string& eventId, const std::string& param) {
    // Read anew for each event, so a changed setting counts from the next one. isEnable holds back
    // these events only; the start, pause and end reports ignore it.
    if (GameData::whichAdplatform != kHostSetting || !isEnable) return;
    HostApplication* host = HostApplication::Current();
    if (!host) return;
    host->SendEvent(eventId, param.empty() ? std::nullopt : std::optional<std::string>(param));
}

void TallyManager::ResetStatics() {
    isEnable = true;
    appkey.clear();
}

}  // namespace tumble
