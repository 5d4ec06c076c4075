#include "host/JavaBridge.h"

#include <deque>
#include <mutex>

#include "core/ClassStatics.h"
#include "engine/Log.h"
#include "host/HostMessagePump.h"

namespace tumble {

namespace {
struct Queue {
    std::mutex mutex;
    std::deque<MainThreadCalls::Call> calls;
};
// Function-local, so posts during static initialisation or from early threads find it made.
Queue& TheQueue() {
    static Queue queue;
    return queue;
}
}  // namespace

static const ClassStatics::Registrar kStaticsMainThreadCalls{"MainThreadCalls", &MainThreadCalls::ResetStatics};

void MainThreadCalls::Post(Call call) {
    if (!call) return;
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.calls.push_back(std::move(call));
}

size_t MainThreadCalls::Run() {
    Queue& q = TheQueue();
    std::unique_lock lock(q.mutex);
    // Nearly every frame finds nothing waiting: the deque to swap with is made only when there is
    // something to take (making one costs two allocations).
    if (q.calls.empty()) return 0;
    std::deque<Call> taken;
    taken.swap(q.calls);
    lock.unlock();
    // Run outside the lock: a handler may post again (and that call waits for the next point).
    for (Call& call : taken) call();
    return taken.size();
}

size_t MainThreadCalls::Waiting() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return q.calls.size();
}

void MainThreadCalls::ResetStatics() {
    std::deque<Call> dropped;
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    dropped.swap(q.calls);
}

namespace javabridge {

std::optional<HostCallResult> CallActivity(std::string_view method, const HostArgs& args) {
    HostApplication* host = HostApplication::Current();
    if (!host) {
        engine::Log::Error("Host", "callSdk error:no host application for " + std::string(method));
        return std::nullopt;
    }
    // The SDK answers through the delivery point.
    HostMessagePump::Ensure();
    HostCallResult result = host->Call(method, args);
    if (!result.ok) {
        engine::Log::Error("Host", "callSdk error:" + result.error);
        return std::nullopt;
    }
    return result;
}

std::shared_ptr<JavaObject> NewObject(std::string_view className) {
    HostApplication* host = HostApplication::Current();
    if (!host) {
        engine::Log::Error("Host", "callSdk error:no host application for class " + std::string(className));
        return nullptr;
    }
    HostMessagePump::Ensure();
    std::string error;
    std::shared_ptr<JavaObject> made = host->NewJavaObject(className, error);
    if (!made) engine::Log::Error("Host", "callSdk error:" + error);
    return made;
}

std::optional<HostCallResult> CallObject(JavaObject* object, std::string_view method, const HostArgs& args) {
    if (!object) return std::nullopt;
    HostCallResult result = object->Call(method, args);
    if (!result.ok) {
        engine::Log::Error("Host", "callSdk error:" + result.error);
        return std::nullopt;
    }
    return result;
}

}  // namespace javabridge
}  // namespace tumble
