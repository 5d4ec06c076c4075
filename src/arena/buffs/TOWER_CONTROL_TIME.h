#pragma once
#include "arena/buffs/CountedBuff.h"

namespace tumble {

/// Extra seconds of tower control at each mounting, a number of mountings or for the match.
class TOWER_CONTROL_TIME : public CountedBuff {
public:
    const char* Name() const override { return "TOWER_CONTROL_TIME"; }
    void Conceal() override;
    /// A mounting: the hold gets value2 extra seconds; a counted row of n gives n mountings.
    bool ConsumeValue() override;
    /// At the end of a hold: with no mountings left the extra time ends now (operation 3 clears
    /// it), and the controller stays for the next mounting.
    bool CheckCanConceal() override;
};

}  // namespace tumble
