#include "host/RewardSlots.h"

#include <cassert>
#include <string>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace tumble {

RewardSlots& RewardSlots::On(engine::Object& holder) {
    if (RewardSlots* table = holder.GetComponent<RewardSlots>()) return *table;
    return *holder.AddComponent<RewardSlots>();
}

void RewardSlots::Set(int slot, Receiver receiver) {
    assert(InRange(slot) && !receivers_[static_cast<size_t>(slot)]);
    if (InRange(slot)) receivers_[static_cast<size_t>(slot)] = std::move(receiver);
}

RewardSlots::Receiver& RewardSlots::At(int slot) {
    assert(InRange(slot));
    return receivers_[static_cast<size_t>(InRange(slot) ? slot : 0)];
}

bool RewardSlots::Pay(int slot) {
    if (!InRange(slot)) {
        engine::Log::Warn("Ads", "reward slot " + std::to_string(slot) + " is outside 0 to 9: nothing paid");
        return false;
    }
    // A reply is rare, so the tables are looked up when it comes; the result screen's sits on
    // its panel, which is hidden until the match ends.
    // A copy: a receiver may load another scene, which takes its table.
    Receiver receiver;
    for (RewardSlots* table : engine::World::FindAll<RewardSlots>(true)) {
        receiver = table->receivers_[static_cast<size_t>(slot)];
        if (receiver) break;
    }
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

}  // namespace tumble
