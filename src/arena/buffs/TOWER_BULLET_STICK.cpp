/*
 * Raises a body flag at each use and lowers it on Conceal, counting uses when the value starts
 * above 0.
 */
#include "arena/buffs/TOWER_BULLET_STICK.h"

#include "characters/IBody.h"
#include "engine/Log.h"

namespace tumble {

void TOWER_BULLET_STICK::Invoke() {
    engine::Log::Info("Buff", Name());
    isComputeTimes = info.value > 0.0f;
    ShowOwnPanel();
}

bool TOWER_BULLET_STICK::ConsumeValue() {
    if (IBody* b = body.Get()) b->isBuffTowerStick = true;
    bool usedUp = false;
    if (isComputeTimes) {
        info.value -= 1.0f;
        // The test is below 0, not at 0, so the last counted use still leaves the buff in force.
        usedUp = info.value < 0.0f;
        UpdateBuffPanel();
    }
    return usedUp;
}

void TOWER_BULLET_STICK::Conceal() {
    if (IBody* b = body.Get()) b->isBuffTowerStick = false;
    HideBuffPanel();
}

}  // namespace tumble
