#pragma once
#include <string_view>

#include "engine/Component.h"
#include "host/HostApplication.h"

namespace tumble {

/// Base of the components that call the host application by method name. It keeps no state.
class JavaJNI : public engine::Component {
public:
    /// Calls the void host method with its arguments on the current host. A failure (no host, a
    /// method the host lacks, an error inside it) is logged as "callSdk error:" and the message;
    /// the game goes on. The result says whether the call went through, for callers that must
    /// not wait for an answer that cannot come.
    static bool CallJavaFunc(std::string_view javaFuncName, const HostArgs& args = {});
};

}  // namespace tumble
