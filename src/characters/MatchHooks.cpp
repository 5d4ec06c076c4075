#include "characters/MatchHooks.h"

namespace tumble {

// A function-local table, so installers in any file may run before this file's statics.
MatchHooks& MatchHooks::Get() {
    static MatchHooks hooks;
    return hooks;
}

}  // namespace tumble
