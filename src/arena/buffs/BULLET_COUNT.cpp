/*
 * Adds balls to the body's counter on the first use, then copies what is left of that counter back
 * into the row for the panel.
 */
#include "arena/buffs/BULLET_COUNT.h"

#include "characters/Body.h"
#include "engine/Log.h"

namespace tumble {

void BULLET_COUNT::Invoke() {
    engine::Log::Info("Buff", Name());
    ShowOwnPanel();
}

bool BULLET_COUNT::ConsumeValue() {
    IBody* b = PlayerBody();
    // Without a body isInited stays false, so the next use still counts as the first.
    if (!b) return false;
    if (!isInited) {
        if (info.operation == 1) b->buffBulletCount += WholeValue();
        else if (Multiplies()) b->buffBulletCount *= WholeValue();
        isInited = true;
        UpdateBuffPanel();
        return false;
    }
    info.value = static_cast<float>(b->buffBulletCount);
    UpdateBuffPanel();
    return b->buffBulletCount <= 0;
}

void BULLET_COUNT::Conceal() { HideBuffPanel(); }

}  // namespace tumble
