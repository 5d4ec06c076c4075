#pragma once
#include <map>
#include <string>
#include <vector>

#include "host/HostApplication.h"
#include "host/PublisherSdkStandIn.h"

namespace tumble {

/// How the scripted host answers a method.
struct HostScript {
    enum class Answer {
        Now,           ///< the usual answer, queued at once
        AfterFrames,   ///< after `frames` delivery points
        AfterSeconds,  ///< after `seconds` of real time
        Never,         ///< the call goes through, no answer comes
        Twice,         ///< the usual answer, queued two times
        BadPayload,    ///< the usual answer's message with `payload` as its text
        Missing,       ///< the host lacks the method: the call fails
    };
    Answer answer = Answer::Now;
    int frames = 0;
    float seconds = 0.0f;
    std::string payload = "{\"num\":";
    std::string returnText = "scripted";
};

/// A host for tests and headless runs: answers each method as scripted (by default at once, as
/// a well-behaved host would, see host::AnswerFor) and records every call and analytics report.
/// It carries the publisher's SDK as the stand-in `sdk`, scripted through `sdk.script`; a
/// method scripted Missing is missing for the SDK too.
class ScriptedHost : public HostApplication {
public:
    struct CallRecord {
        std::string method;
        HostArgs args;
    };

    void Script(const std::string& method, HostScript script) { scripts_[method] = std::move(script); }

    /// Every call, in order.
    std::vector<CallRecord> calls;
    /// Every analytics report, as "start <key> <channel>", "level <name>", "event <id>" or
    /// "event <id> label=<label>", "pause", "resume", "end".
    std::vector<std::string> analytics;

    PublisherSdkStandIn sdk;

    int CallCount(std::string_view method) const;
    size_t WaitingAnswers() const { return later_.size(); }

    HostCallResult Call(std::string_view method, const HostArgs& args) override;
    void Update(float realDeltaSeconds) override;
    std::shared_ptr<JavaObject> NewJavaObject(std::string_view className, std::string& error) override;
    void StartAnalytics(const std::string& appKey, const std::string& channel) override;
    void ReportLevelStart(const std::string& level) override;
    void SendEvent(const std::string& eventId, const std::optional<std::string>& label) override;
    void AnalyticsPaused(bool paused) override;
    void AnalyticsEnd() override;

private:
    struct Later {
        HostMessage message;
        int framesLeft;
        float secondsLeft;
        bool bySeconds;
    };
    std::map<std::string, HostScript, std::less<>> scripts_;
    std::vector<Later> later_;
};

}  // namespace tumble
