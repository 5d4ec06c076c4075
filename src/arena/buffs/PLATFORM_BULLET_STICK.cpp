#include "arena/buffs/PLATFORM_BULLET_STICK.h"

#include "characters/IBody.h"
#include "engine/Log.h"

namespace tumble {

void PLATFORM_BULLET_STICK::Invoke() {
    engine::Log::Info("Buff", Name());
    isComputeTimes = info.value > 0.0f;
    ShowOwnPanel();
}

bool PLATFORM_BULLET_STICK::ConsumeValue() {
    if (IBody* b = body.Get()) b->isBuffPlatformStick = true;
    bool usedUp = false;
    if (isComputeTimes) {
        info.value -= 1.0f;
        usedUp = info.value < 0.0f;
    } else {
        UpdateBuffPanel();
    }
    return usedUp;
}

void PLATFORM_BULLET_STICK::Conceal() {
    if (IBody* b = body.Get()) b->isBuffPlatformStick = false;
    HideBuffPanel();
}

}  // namespace tumble
