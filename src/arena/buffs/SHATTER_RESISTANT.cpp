/*
 * Raises a body flag at each use and lowers it on Conceal, counting uses when the value starts
 * above 0.
 */
#include "arena/buffs/SHATTER_RESISTANT.h"

#include "characters/IBody.h"
#include "engine/Log.h"

namespace tumble {

void SHATTER_RESISTANT::Invoke() {
    engine::Log::Info("Buff", Name());
    isComputeTimes = info.value > 0.0f;
    ShowOwnPanel();
}

bool SHATTER_RESISTANT::ConsumeValue() {
    if (IBody* b = body.Get()) b->isBuffShatterResistant = true;
    bool usedUp = false;
    if (isComputeTimes) {
        info.value -= 1.0f;
        // A row of 1 reaches 0 on its first use and -1 on the second, which returns true.
        usedUp = info.value < 0.0f;
        UpdateBuffPanel();
    }
    return usedUp;
}

void SHATTER_RESISTANT::Conceal() {
    if (IBody* b = body.Get()) b->isBuffShatterResistant = false;
    HideBuffPanel();
}

}  // namespace tumble
