/*
 * Sets extra tower seconds at each use and can conceal itself between uses once its count is
 * spent.
 */
#include "arena/buffs/TOWER_CONTROL_TIME.h"

#include "characters/AbstractBodyController.h"
#include "engine/Log.h"

namespace tumble {

bool TOWER_CONTROL_TIME::ConsumeValue() {
    engine::Log::Info("Buff", "TOWER_CONTROL_TIME  ConsumeValue");
    // Assigned, not added, so the seconds do not pile up over several mountings.
    if (AbstractBodyController* c = Controls()) c->buffTowerTime = info.value2;
    const bool usedUp = CountUse();
    UpdateBuffPanel();
    return usedUp;
}

bool TOWER_CONTROL_TIME::CheckCanConceal() {
    // A row of 1 stands at 0 after its one mounting and is concealed here.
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
