/*
 * Raises a flag on the body when used and lowers it on Conceal, switching isRun alongside it,
 * while the base class counts the time.
 */
#include "arena/buffs/BUFF_INVINCIBLE.h"

#include "characters/IBody.h"
#include "engine/Log.h"
#include "engine/Numbers.h"

namespace tumble {

void BUFF_INVINCIBLE::Invoke() {
    engine::Log::Info("Buff", Name());
    ShowOwnPanel();
}

bool BUFF_INVINCIBLE::ConsumeValue() {
    engine::Log::Info("Buff", "BUFF_INVINCIBLE  ConsumeValue");
    isRun = true;
    if (IBody* b = body.Get()) b->isBuffInvincible = true;
    // A use never ends the buff; ConsumeTime is what reports the end.
    return false;
}

bool BUFF_INVINCIBLE::ConsumeTime(float pass) {
    const bool over = IBuff::ConsumeTime(pass);
    engine::Log::Info("Buff", "info.time=" + engine::Numbers::FormatFloat(info.time));
    return over;
}

void BUFF_INVINCIBLE::Conceal() {
    engine::Log::Info("Buff", "BUFF_INVINCIBLE  Conceal");
    isRun = false;
    if (IBody* b = body.Get()) b->isBuffInvincible = false;
    HideBuffPanel();
}

}  // namespace tumble
