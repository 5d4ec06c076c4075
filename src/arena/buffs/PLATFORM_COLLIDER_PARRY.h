#pragma once
#include "arena/IBuff.h"

namespace tumble {

/// A thrown ball that knocks the player down costs no life, a number of times.
class PLATFORM_COLLIDER_PARRY : public IBuff {
public:
    const char* Name() const override { return "PLATFORM_COLLIDER_PARRY"; }
    void Invoke() override;
    void Conceal() override;
    /// One hit absorbed; the last of the count (at least one) ends the buff.
    bool ConsumeValue() override;
};

}  // namespace tumble
