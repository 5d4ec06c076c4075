#include "arena/buffs/BUFF_LUCKY.h"

#include "characters/AbstractBodyController.h"
#include "engine/Log.h"

namespace tumble {

void BUFF_LUCKY::Invoke() {
    engine::Log::Info("Buff", Name());
    // A bought buff the player cannot see looks like gold lost: it shows as every other does.
    ShowOwnPanel();
}

bool BUFF_LUCKY::ConsumeValue() {
    if (AbstractBodyController* c = Controls()) {
        if (info.operation == 1) c->gainBuffPercent += info.value;
        else if (Multiplies()) c->gainBuffPercent *= info.value;
    }
    return false;
}

void BUFF_LUCKY::Conceal() {
    if (AbstractBodyController* c = Controls())
        if (info.operation == 1 || Multiplies()) c->gainBuffPercent = 0.0f;
    HideBuffPanel();
}

}  // namespace tumble
