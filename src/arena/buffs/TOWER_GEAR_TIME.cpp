/*
 * Adds the row's value to the controller's gear time and starts the clock, which the base class
 * runs down; Conceal clears the added time and stops it.
 */
#include "arena/buffs/TOWER_GEAR_TIME.h"

#include "characters/AbstractBodyController.h"
#include "engine/Log.h"
#include "engine/Numbers.h"

namespace tumble {

void TOWER_GEAR_TIME::Invoke() {
    engine::Log::Info("Buff", Name());
    ShowOwnPanel();
}

bool TOWER_GEAR_TIME::ConsumeValue() {
    engine::Log::Info("Buff", "TOWER_GEAR_TIME  ConsumeValue");
    // Other operations leave the gear time alone but still start the clock and redraw the panel.
    if (info.operation == 1)
        if (AbstractBodyController* c = Controls()) c->buffTowerGearTime += info.value;
    isRun = true;
    UpdateBuffPanel();
    return false;
}

bool TOWER_GEAR_TIME::ConsumeTime(float pass) {
    const bool over = IBuff::ConsumeTime(pass);
    engine::Log::Info("Buff", "info.time=" + engine::Numbers::FormatFloat(info.time));
    return over;
}

void TOWER_GEAR_TIME::Conceal() {
    engine::Log::Info("Buff", "TOWER_GEAR_TIME  Conceal");
    // The same test as in ConsumeValue, so a row that added nothing clears nothing.
    if (info.operation == 1)
        if (AbstractBodyController* c = Controls()) c->buffTowerGearTime = 0.0f;
    isRun = false;
    HideBuffPanel();
}

}  // namespace tumble
