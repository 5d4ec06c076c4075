#include "host/RewardSlots.h"

#include <cassert>
#include <string>

#include "engine/Log.h"

namespace tumble {

// A function-local table, so installers in any file may run before this file's statics.
std::array<RewardSlots::Receiver, RewardSlots::kCount>& RewardSlots::Table() {
    static std::array<Receiver, kCount> table;
    return table;
}

RewardSlots::Receiver& RewardSlots::At(int slot) {
    assert(InRange(slot));
    return Table()[static_cast<size_t>(InRange(slot) ? slot : 0)];
}

bool RewardSlots::Pay(int slot) {
    if (!InRange(slot)) {
        engine::Log::Warn("Ads", "reward slot " + std::to_string(slot) + " is outside 0 to 9: nothing paid");
        return false;
    }
    const Receiver& receiver = Table()[static_cast<size_t>(slot)];
    if (!receiver) {
        engine::Log::Info("Ads", "reward slot " + std::to_string(slot) + " has no receiver: nothing paid");
        return false;
    }
    if (!receiver()) {
        engine::Log::Info("Ads", "reward slot " + std::to_string(slot) + ": its receiver is not loaded, nothing paid");
        return false;
    }
    return true;
}

RewardSlots::Installer::Installer(int slot, Receiver receiver) {
    assert(InRange(slot) && !Table()[static_cast<size_t>(slot)]);
    if (InRange(slot)) Table()[static_cast<size_t>(slot)] = std::move(receiver);
}

}  // namespace tumble
