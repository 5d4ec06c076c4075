#pragma once
#include "arena/IBuff.h"

namespace tumble {

/// A changed time to mount the cannon tower, set at spawn; a row with a time counts it down on the panel.
class TOWER_GEAR_TIME : public IBuff {
public:
    const char* Name() const override { return "TOWER_GEAR_TIME"; }
    void Invoke() override;
    void Conceal() override;
    bool ConsumeValue() override;
    bool ConsumeTime(float pass) override;
};

}  // namespace tumble
