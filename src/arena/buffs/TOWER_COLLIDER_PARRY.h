#pragma once
#include "arena/IBuff.h"

namespace tumble {

/// A cannon ball or a falling water pipe costs the player no life, a number of times.
class TOWER_COLLIDER_PARRY : public IBuff {
public:
    const char* Name() const override { return "TOWER_COLLIDER_PARRY"; }
    void Invoke() override;
    void Conceal() override;
    /// One hit absorbed; the last of the count (at least one) ends the buff.
    bool ConsumeValue() override;
};

}  // namespace tumble
