/*
 * Spends one use per ball and writes value2 as the controller's ball scale until the row runs out.
 */
#include "arena/buffs/PLATFORM_BULLET_BIGGER.h"

#include "characters/AbstractBodyController.h"
#include "engine/Log.h"

namespace tumble {

void PLATFORM_BULLET_BIGGER::Invoke() {
    engine::Log::Info("Buff", Name());
    ShowOwnPanel();
}

bool PLATFORM_BULLET_BIGGER::ConsumeValue() {
    info.value -= 1.0f;
    // A row of 2 sets the scale at 1 and 0; at -1 it leaves it alone and returns true.
    if (info.value >= 0.0f)
        if (AbstractBodyController* c = Controls()) c->platformBulletScale = info.value2;
    if (info.value > 0.0f) UpdateBuffPanel();
    else HideBuffPanel();
    return info.value < 0.0f;
}

void PLATFORM_BULLET_BIGGER::Conceal() {
    if (AbstractBodyController* c = Controls()) c->platformBulletScale = 1.0f;
    HideBuffPanel();
}

}  // namespace tumble
