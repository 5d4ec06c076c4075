#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tumble {

class JavaProxy;
class JavaObject;

/// The host's current activity passed as an argument: the methods of the publisher's SDK take it
/// first. The host that receives it is the activity itself, so it carries nothing.
struct HostActivity {
    bool operator==(const HostActivity&) const = default;
};

/// One argument of a host call: ints and bools boxed, strings as they are, the activity, and
/// the game's listener proxies, which the host keeps and calls back by method name.
using HostArg = std::variant<int, bool, std::string, HostActivity, std::shared_ptr<JavaProxy>>;
using HostArgs = std::vector<HostArg>;

/// What a host call gave back. `ok` false: the host lacks the method or the call failed, with
/// the reason in `error`; `text` is the returned string of the methods that return one.
struct HostCallResult {
    bool ok = true;
    std::string error;
    std::string text;

    static HostCallResult Failed(std::string why) { return {false, std::move(why), {}}; }
    static HostCallResult Text(std::string text) { return {true, {}, std::move(text)}; }
};

/// A message from the host to the game: the receiving scene object by name, the method by name,
/// one text argument.
struct HostMessage {
    std::string objectName;
    std::string method;
    std::string payload;
    bool operator==(const HostMessage&) const = default;
};

/// The application the game runs inside. The game calls it by method name; it answers by posting
/// messages, which wait in a queue and reach their receivers on the main thread at one point of
/// the frame (HostMessagePump), never inside the call that caused them.
///
/// One host is current at a time (`Current`): the program installs the desktop host, tests
/// install a scripted one. The current host is owned here; a class-wide reset removes it.
/// Main thread only.
class HostApplication {
public:
    virtual ~HostApplication() = default;

    /// Calls the host method by name with its arguments.
    virtual HostCallResult Call(std::string_view method, const HostArgs& args) = 0;
    /// Once per frame, with the frame's real time, before the queued messages are delivered:
    /// hosts that answer later do it from here.
    virtual void Update(float realDeltaSeconds) { (void)realDeltaSeconds; }
    /// Makes an object of the host's class `className` with its no-argument constructor; its
    /// methods are then called by name. nullptr, with the reason in `error`, when the host has no
    /// such class.
    virtual std::shared_ptr<JavaObject> NewJavaObject(std::string_view className, std::string& error) {
        error = "the host has no class " + std::string(className);
        return nullptr;
    }

    // The analytics service the host carries. The key is handed over, never written anywhere.
    virtual void StartAnalytics(const std::string& appKey, const std::string& channel) = 0;
    virtual void ReportLevelStart(const std::string& level) = 0;
    /// An event; no label when `label` is empty.
    virtual void SendEvent(const std::string& eventId, const std::optional<std::string>& label) = 0;
    virtual void AnalyticsPaused(bool paused) = 0;
    virtual void AnalyticsEnd() = 0;

    /// The host in use; nullptr when none is installed.
    static HostApplication* Current();
    /// Makes `host` current (nullptr: none) and drops the messages of the one before.
    static void Install(std::unique_ptr<HostApplication> host);

    /// Queues a message for delivery at the next delivery point.
    static void Post(HostMessage message);
    /// Takes every queued message, oldest first.
    static std::vector<HostMessage> TakeMessages();
    static size_t QueuedMessages();

    static void ResetStatics();

private:
    static std::unique_ptr<HostApplication> current;
    static std::deque<HostMessage> queue;
};

}  // namespace tumble
