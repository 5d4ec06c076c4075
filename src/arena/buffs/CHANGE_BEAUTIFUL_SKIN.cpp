/*
 * Writes the row's whole value to the body as a skin id, and puts 0 back there when the buff is
 * concealed.
 */
#include "arena/buffs/CHANGE_BEAUTIFUL_SKIN.h"

#include "characters/IBody.h"
#include "engine/Log.h"

namespace tumble {

void CHANGE_BEAUTIFUL_SKIN::Invoke() {
    engine::Log::Info("Buff", Name());
    ShowOwnPanel();
}

bool CHANGE_BEAUTIFUL_SKIN::ConsumeValue() {
    if (IBody* b = body.Get()) b->buffSkinItemId = WholeValue();
    UpdateBuffPanel();
    return false;
}

void CHANGE_BEAUTIFUL_SKIN::Conceal() {
    if (IBody* b = body.Get()) b->buffSkinItemId = 0;
    HideBuffPanel();
}

}  // namespace tumble
