#include "host/HostHooks.h"

namespace tumble {

// A function-local table, so installers in any file may run before this file's statics.
HostHooks& HostHooks::Get() {
    static HostHooks hooks;
    return hooks;
}

}  // namespace tumble
