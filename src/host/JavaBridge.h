#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/HostApplication.h"

namespace tumble {

/// An object of the host's own side that the game made by class name
/// (HostApplication::NewJavaObject); the game calls its methods by name. Owned by the wrapper
/// that made it. Main thread only.
class JavaObject {
public:
    virtual ~JavaObject() = default;
    virtual HostCallResult Call(std::string_view method, const HostArgs& args) = 0;
};

/// A listener proxy: a game object handed to the host as a call argument, which the host calls
/// back by method name with text arguments. The host may call from any thread, so a proxy never
/// acts inside OnJavaCall: it queues the call to the main thread (MainThreadCalls).
class JavaProxy {
public:
    virtual ~JavaProxy() = default;
    virtual void OnJavaCall(std::string_view method, const std::vector<std::string>& args) = 0;
};

/// The calls that reach the game from the host's side on threads of its own. Any thread may post;
/// the main thread runs them, oldest first, at the host's delivery point (HostMessagePump), so
/// the handlers behind them touch scene objects and timers as every other game code does.
class MainThreadCalls {
public:
    using Call = std::function<void()>;

    /// Any thread.
    static void Post(Call call);
    /// Main thread: runs the calls posted before this one started; a call posted while they run
    /// waits for the next delivery point. Returns how many ran.
    static size_t Run();
    /// Any thread.
    static size_t Waiting();

    /// Drops the waiting calls.
    static void ResetStatics();
};

/// What the publisher SDK's wrappers need of the current host: a call on the activity by name
/// (none without a host, logged as "callSdk error:"), and a new object by class name.
namespace javabridge {
/// The activity method's result; none when there is no host or the call failed (logged).
std::optional<HostCallResult> CallActivity(std::string_view method, const HostArgs& args = {});
/// A new object of the host's class; nullptr when there is no host or no such class (logged).
std::shared_ptr<JavaObject> NewObject(std::string_view className);
/// A method of an object made by NewObject; none when the call failed (logged).
std::optional<HostCallResult> CallObject(JavaObject* object, std::string_view method, const HostArgs& args = {});
}  // namespace javabridge

}  // namespace tumble
