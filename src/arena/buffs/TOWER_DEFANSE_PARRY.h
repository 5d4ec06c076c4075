#pragma once
#include "arena/IBuff.h"

namespace tumble {

/// A thrown ball hitting the battery of the player's tower costs no tower time, a number of times.
class TOWER_DEFANSE_PARRY : public IBuff {
public:
    const char* Name() const override { return "TOWER_DEFANSE_PARRY"; }
    void Invoke() override;
    void Conceal() override;
    /// One hit absorbed; the last of the count (at least one) ends the buff.
    bool ConsumeValue() override;
};

}  // namespace tumble
