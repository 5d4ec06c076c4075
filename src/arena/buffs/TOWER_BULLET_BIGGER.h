#pragma once
#include "arena/IBuff.h"

namespace tumble {

/// The next few cannon balls from the player's tower at a set scale.
class TOWER_BULLET_BIGGER : public IBuff {
public:
    const char* Name() const override { return "TOWER_BULLET_BIGGER"; }
    void Invoke() override;
    void Conceal() override;
    /// The next ball at the row's scale; a row of n gives n such balls and the use after them
    /// ends the buff before that ball is sized.
    bool ConsumeValue() override;
};

}  // namespace tumble
