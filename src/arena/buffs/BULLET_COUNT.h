#pragma once
#include "arena/IBuff.h"

namespace tumble {

/// Extra balls beyond the normal carry limit, given at the start signal; ends with the last of them.
class BULLET_COUNT : public IBuff {
public:
    const char* Name() const override { return "BULLET_COUNT"; }
    void Invoke() override;
    void Conceal() override;
    /// First use (the start signal) sets the extra balls; each later use follows the spent ones.
    bool ConsumeValue() override;
};

}  // namespace tumble
