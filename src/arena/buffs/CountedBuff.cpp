/*
 * Decides at Invoke whether uses are counted, then spends one per use, with a flag variant that
 * holds a body flag until Conceal.
 */
#include "arena/buffs/CountedBuff.h"

#include "engine/Log.h"

namespace tumble {

void CountedBuff::Invoke() {
    engine::Log::Info("Buff", Name());
    isComputeTimes = info.value > 0.0f;
    ShowOwnPanel();
}

bool CountedBuff::CountUse() {
    if (!isComputeTimes) return false;
    info.value -= 1.0f;
    // A row of 2 goes 1, 0, -1, so the third use returns true.
    return info.value < 0.0f;
}

void CountedFlagBuff::SetFlag(bool on) {
    if (IBody* b = body.Get()) b->*flag_ = on;
}

bool CountedFlagBuff::ConsumeValue() {
    SetFlag(true);
    const bool usedUp = CountUse();
    if (isComputeTimes) UpdateBuffPanel();
    return usedUp;
}

void CountedFlagBuff::Conceal() {
    SetFlag(false);
    HideBuffPanel();
}

}  // namespace tumble
