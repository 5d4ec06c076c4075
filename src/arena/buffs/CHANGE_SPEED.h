#pragma once
#include "arena/IBuff.h"

namespace tumble {

/// Faster walking for a time, from the start signal on.
class CHANGE_SPEED : public IBuff {
public:
    const char* Name() const override { return "CHANGE_SPEED"; }
    void Invoke() override;
    void Conceal() override;
    /// Starts the effect and the clock; ends only by time.
    bool ConsumeValue() override;
    bool ConsumeTime(float pass) override;
};

}  // namespace tumble
