#pragma once
#include "arena/IBuff.h"

namespace tumble {

/// The next few held balls at a set scale.
class PLATFORM_BULLET_BIGGER : public IBuff {
public:
    const char* Name() const override { return "PLATFORM_BULLET_BIGGER"; }
    void Invoke() override;
    void Conceal() override;
    /// The next ball at the row's scale; a row of n gives n such balls and the use after them
    /// ends the buff before that ball is sized.
    bool ConsumeValue() override;
};

}  // namespace tumble
