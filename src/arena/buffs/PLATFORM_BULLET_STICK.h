#pragma once
#include "arena/IBuff.h"

namespace tumble {

/// Held balls stick to the body they hit, a number of balls or for the match.
class PLATFORM_BULLET_STICK : public IBuff {
public:
    bool isComputeTimes = false;  ///< the row counts its uses (value above 0 at Invoke)
    const char* Name() const override { return "PLATFORM_BULLET_STICK"; }
    void Invoke() override;
    void Conceal() override;
    /// Sets the flag; a counted row of n gives n uses and the use after them ends it before
    /// the caller reads the flag. An uncounted row lasts the match.
    bool ConsumeValue() override;
};

}  // namespace tumble
