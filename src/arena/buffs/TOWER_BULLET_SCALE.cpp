/*
 * Folds the row's value into the controller's cannon ball scale and puts it back to 1 on Conceal.
 */
#include "arena/buffs/TOWER_BULLET_SCALE.h"

#include "characters/AbstractBodyController.h"
#include "engine/Log.h"

namespace tumble {

void TOWER_BULLET_SCALE::Invoke() {
    engine::Log::Info("Buff", Name());
    ShowOwnPanel();
}

bool TOWER_BULLET_SCALE::ConsumeValue() {
    if (AbstractBodyController* c = Controls()) {
        // From a scale of 1, a value of 2 gives 3 when added and 2 when multiplied.
        if (info.operation == 1) c->buffBulletScale += info.value;
        else if (Multiplies()) c->buffBulletScale *= info.value;
    }
    UpdateBuffPanel();
    return false;
}

void TOWER_BULLET_SCALE::Conceal() {
    if (AbstractBodyController* c = Controls())
        if (info.operation == 1 || Multiplies()) c->buffBulletScale = 1.0f;
    HideBuffPanel();
}

}  // namespace tumble
