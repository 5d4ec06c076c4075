/*
 * Changes the player's life count at each use; Conceal only hides the panel.
 */
#include "arena/buffs/CHANGE_LIFE.h"

#include "characters/PlayerInfo.h"
#include "engine/Log.h"

namespace tumble {

void CHANGE_LIFE::Invoke() {
    engine::Log::Info("Buff", Name());
    ShowOwnPanel();
}

bool CHANGE_LIFE::ConsumeValue() {
    if (PlayerInfo* player = Info()) {
        // From 3 lives, a value of 2 gives 5 with operation 1 and 6 when multiplying.
        if (info.operation == 1) player->SetLife(player->Life() + WholeValue());
        else if (Multiplies()) player->SetLife(player->Life() * WholeValue());
    }
    UpdateBuffPanel();
    return false;
}

void CHANGE_LIFE::Conceal() { HideBuffPanel(); }

}  // namespace tumble
