/*
 * Passes a named call to the current host and reduces its outcome to a bool, logging failures.
 */
#include "host/JavaJNI.h"

#include <string>

#include "engine/Log.h"
#include "host/HostMessagePump.h"

namespace tumble {

bool JavaJNI::CallJavaFunc(std::string_view javaFuncName, const HostArgs& args) {
    HostApplication* host = HostApplication::Current();
    if (!host) {
        engine::Log::Error("Host", "callSdk error:no host application for " + std::string(javaFuncName));
        return false;
    }
    // Answers that come later need the delivery point running.
    HostMessagePump::Ensure();
    // Text in a successful result is dropped here; callers learn just whether the call went
    // through.
    const HostCallResult result = host->Call(javaFuncName, args);
    if (!result.ok) engine::Log::Error("Host", "callSdk error:" + result.error);
    return result.ok;
}

}  // namespace tumble
