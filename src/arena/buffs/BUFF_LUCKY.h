#pragma once
#include "arena/IBuff.h"

namespace tumble {

/// Better odds of a helpful pick-up for the match. Shows no panel.
class BUFF_LUCKY : public IBuff {
public:
    const char* Name() const override { return "BUFF_LUCKY"; }
    void Invoke() override;
    void Conceal() override;
    bool ConsumeValue() override;
};

}  // namespace tumble
