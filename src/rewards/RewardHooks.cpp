#include "rewards/RewardHooks.h"

namespace tumble {

// A function-local table, so installers in any file may run before this file's statics.
RewardHooks& RewardHooks::Get() {
    static RewardHooks hooks;
    return hooks;
}

}  // namespace tumble
