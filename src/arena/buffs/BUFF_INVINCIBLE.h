#pragma once
#include "arena/IBuff.h"

namespace tumble {

/// Hits do nothing for a time, from the start signal on.
class BUFF_INVINCIBLE : public IBuff {
public:
    const char* Name() const override { return "BUFF_INVINCIBLE"; }
    void Invoke() override;
    void Conceal() override;
    /// Starts the effect and the clock; ends only by time.
    bool ConsumeValue() override;
    bool ConsumeTime(float pass) override;
};

}  // namespace tumble
