/*
 * Sets the body's flag first, then counts the use and reports whether it was one too many.
 */
#include "arena/buffs/PLATFORM_BULLET_STICK.h"

namespace tumble {

bool PLATFORM_BULLET_STICK::ConsumeValue() {
    SetFlag(true);
    const bool usedUp = CountUse();
    if (!isComputeTimes) UpdateBuffPanel();
    return usedUp;
}

}  // namespace tumble
