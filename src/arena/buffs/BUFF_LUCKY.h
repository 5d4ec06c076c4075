#pragma once
#include "arena/IBuff.h"

namespace tumble {

/// Better odds of a helpful pick-up for the match. Its panel says so without a number: the chance
/// it adds means nothing to a player.
class BUFF_LUCKY : public IBuff {
public:
    const char* Name() const override { return "BUFF_LUCKY"; }
    void Invoke() override;
    void Conceal() override;
    bool ConsumeValue() override;

protected:
    bool ShowsCount() const override { return false; }
};

}  // namespace tumble
