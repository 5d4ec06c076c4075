#include "arena/buffs/TOWER_CONTROL_TIME.h"

#include "characters/AbstractBodyController.h"
#include "engine/Log.h"

namespace tumble {

void TOWER_CONTROL_TIME::Invoke() {
    engine::Log::Info("Buff", Name());
    isComputeTimes = info.value > 0.0f;
    ShowOwnPanel();
}

bool TOWER_CONTROL_TIME::ConsumeValue() {
    engine::Log::Info("Buff", "TOWER_CONTROL_TIME  ConsumeValue");
    if (AbstractBodyController* c = Controls()) c->buffTowerTime = info.value2;
    bool usedUp = false;
    if (isComputeTimes) {
        info.value -= 1.0f;
        usedUp = info.value < 0.0f;
    }
    UpdateBuffPanel();
    return usedUp;
}

bool TOWER_CONTROL_TIME::CheckCanConceal() {
    if (info.value > 0.0f) return false;
    Conceal();
    return true;
}

void TOWER_CONTROL_TIME::Conceal() {
    engine::Log::Info("Buff", "TOWER_CONTROL_TIME  Conceal");
    if (info.operation == 3)
        if (AbstractBodyController* c = Controls()) c->buffTowerTime = 0.0f;
    HideBuffPanel();
}

}  // namespace tumble
