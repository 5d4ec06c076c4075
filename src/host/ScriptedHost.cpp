/*
 * Records what the game asks of the host and answers it from a script kept per method. Call tries
 * the embedded SDK first and then the host's usual answer, which it posts at once or puts in
 * later_. Update counts the delayed answers down, so they are posted only while it keeps being
 * called.
 */
#include "host/ScriptedHost.h"

#include "host/HostContract.h"

namespace tumble {

int ScriptedHost::CallCount(std::string_view method) const {
    int n = 0;
    for (const CallRecord& c : calls) n += c.method == method ? 1 : 0;
    return n;
}

HostCallResult ScriptedHost::Call(std::string_view method, const HostArgs& args) {
    // Recorded before the script is looked up, so CallCount includes calls to a method scripted
    // Missing.
    calls.push_back({std::string(method), args});
    const auto it = scripts_.find(method);
    // A copy, because the SDK's callbacks can run inside sdk.Call and may script this method anew.
    const HostScript script = it != scripts_.end() ? it->second : HostScript{};
    using A = HostScript::Answer;
    if (script.answer == A::Missing) return HostCallResult::Failed("the host has no method " + std::string(method));
    // The SDK's methods end here with its own result; of the method's HostScript only Missing
    // affects them.
    if (std::optional<HostCallResult> sdkResult = sdk.Call(method, args)) return *sdkResult;
    if (std::optional<HostMessage> answer = host::AnswerFor(method, args)) {
        switch (script.answer) {
            case A::Now: Post(*answer); break;
            case A::Twice:
                Post(*answer);
                Post(*answer);
                break;
            case A::BadPayload:
                answer->payload = script.payload;
                Post(*answer);
                break;
            case A::AfterFrames: later_.push_back({*answer, script.frames, 0.0f, false}); break;
            case A::AfterSeconds: later_.push_back({*answer, 0, script.seconds, true}); break;
            case A::Never:
            case A::Missing: break;
        }
    }
    return HostCallResult::Text(script.returnText);
}

void ScriptedHost::Update(float realDeltaSeconds) {
    for (auto it = later_.begin(); it != later_.end();) {
        // Counts down before testing: frames 2 is posted by the second Update, while 1 and 0 both
        // go out at the first.
        const bool due = it->bySeconds ? (it->secondsLeft -= realDeltaSeconds) <= 0.0f : --it->framesLeft <= 0;
        if (!due) {
            ++it;
            continue;
        }
        Post(std::move(it->message));
        it = later_.erase(it);
    }
}

std::shared_ptr<JavaObject> ScriptedHost::NewJavaObject(std::string_view className, std::string& error) {
    return sdk.NewObject(className, error);
}

void ScriptedHost::StartAnalytics(const std::string& appKey, const std::string& channel) {
    analytics.push_back("start " + appKey + " " + channel);
}

void ScriptedHost::ReportLevelStart(const std::string& level) { analytics.push_back("level " + level); }

void ScriptedHost::SendEvent(const std::string& eventId, const std::optional<std::string>& label) {
    analytics.push_back(label ? "event " + eventId + " label=" + *label : "event " + eventId);
}

void ScriptedHost::AnalyticsPaused(bool paused) { analytics.push_back(paused ? "pause" : "resume"); }

void ScriptedHost::AnalyticsEnd() { analytics.push_back("end"); }

}  // namespace tumble
