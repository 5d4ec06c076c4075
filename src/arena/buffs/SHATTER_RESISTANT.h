#pragma once
#include "arena/IBuff.h"

namespace tumble {

/// A fall off the stage costs no life, a number of times or for the match.
class SHATTER_RESISTANT : public IBuff {
public:
    bool isComputeTimes = false;  ///< the row counts its uses (value above 0 at Invoke)
    const char* Name() const override { return "SHATTER_RESISTANT"; }
    void Invoke() override;
    void Conceal() override;
    /// Sets the flag; a counted row of n gives n uses and the use after them ends it before
    /// the caller reads the flag. An uncounted row lasts the match.
    bool ConsumeValue() override;
};

}  // namespace tumble
