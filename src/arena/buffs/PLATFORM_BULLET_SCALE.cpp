/*
 * Folds the row's value into the controller's throw scale and puts it back to 1 on Conceal.
 */
#include "arena/buffs/PLATFORM_BULLET_SCALE.h"

#include "characters/AbstractBodyController.h"
#include "engine/Log.h"

namespace tumble {

void PLATFORM_BULLET_SCALE::Invoke() {
    engine::Log::Info("Buff", Name());
    ShowOwnPanel();
}

bool PLATFORM_BULLET_SCALE::ConsumeValue() {
    if (AbstractBodyController* c = Controls()) {
        // From a scale of 1, a value of 0.5 gives 1.5 when added and 0.5 when multiplied.
        if (info.operation == 1) c->buffThrowScale += info.value;
        else if (Multiplies()) c->buffThrowScale *= info.value;
    }
    UpdateBuffPanel();
    return false;
}

void PLATFORM_BULLET_SCALE::Conceal() {
    if (AbstractBodyController* c = Controls())
        if (info.operation == 1 || Multiplies()) c->buffThrowScale = 1.0f;
    HideBuffPanel();
}

}  // namespace tumble
