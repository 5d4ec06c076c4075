/*
 * Writes a speed term or a multiplier to the controller and sets isRun; the base class then counts
 * the time until Conceal restores the neutral values.
 */
#include "arena/buffs/CHANGE_SPEED.h"

#include "characters/AbstractBodyController.h"
#include "engine/Log.h"
#include "engine/Numbers.h"

namespace tumble {

void CHANGE_SPEED::Invoke() {
    engine::Log::Info("Buff", Name());
    ShowOwnPanel();
}

bool CHANGE_SPEED::ConsumeValue() {
    engine::Log::Info("Buff", "CHANGE_SPEED  ConsumeValue");
    if (AbstractBodyController* c = Controls()) {
        // Additions build up over repeated uses, while the multiplier is replaced: two uses at 1.5
        // leave 1.5.
        if (info.operation == 1) c->buffSpeedAddition += info.value;
        else if (Multiplies()) c->baseMultiple = info.value;
    }
    isRun = true;
    UpdateBuffPanel();
    return false;
}

bool CHANGE_SPEED::ConsumeTime(float pass) {
    const bool over = IBuff::ConsumeTime(pass);
    engine::Log::Info("Buff", "info.time=" + engine::Numbers::FormatFloat(info.time));
    return over;
}

void CHANGE_SPEED::Conceal() {
    engine::Log::Info("Buff", "CHANGE_SPEED  Conceal");
    if (AbstractBodyController* c = Controls()) {
        // Neutral is 0 for the added term but 1 for the multiplier, since 0 there would cancel the
        // base speed.
        if (info.operation == 1) c->buffSpeedAddition = 0.0f;
        else if (Multiplies()) c->baseMultiple = 1.0f;
    }
    isRun = false;
    HideBuffPanel();
}

}  // namespace tumble
