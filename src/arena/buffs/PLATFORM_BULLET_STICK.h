#pragma once
#include "arena/buffs/CountedBuff.h"

namespace tumble {

/// Held balls stick to the body they hit, a number of balls or for the match.
class PLATFORM_BULLET_STICK : public CountedFlagBuff {
public:
    PLATFORM_BULLET_STICK() : CountedFlagBuff(&IBody::isBuffPlatformStick) {}
    const char* Name() const override { return "PLATFORM_BULLET_STICK"; }
    /// Sets the flag and counts the use as every counted flag does; only an uncounted row's
    /// panel is redrawn.
    bool ConsumeValue() override;
};

}  // namespace tumble
