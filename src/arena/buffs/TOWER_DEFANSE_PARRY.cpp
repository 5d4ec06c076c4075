#include "arena/buffs/TOWER_DEFANSE_PARRY.h"

#include "engine/Log.h"

namespace tumble {

void TOWER_DEFANSE_PARRY::Invoke() {
    engine::Log::Info("Buff", Name());
    ShowOwnPanel();
}

void TOWER_DEFANSE_PARRY::Conceal() { HideBuffPanel(); }

bool TOWER_DEFANSE_PARRY::ConsumeValue() {
    info.value -= 1.0f;
    // The refresh floors the count at 0 first, so a row with no count still absorbs one hit.
    UpdateBuffPanel();
    return info.value == 0.0f;
}

}  // namespace tumble
