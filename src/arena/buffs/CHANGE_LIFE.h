#pragma once
#include "arena/IBuff.h"

namespace tumble {

/// More lives for the match, given at spawn.
class CHANGE_LIFE : public IBuff {
public:
    const char* Name() const override { return "CHANGE_LIFE"; }
    void Invoke() override;
    void Conceal() override;
    bool ConsumeValue() override;
};

}  // namespace tumble
