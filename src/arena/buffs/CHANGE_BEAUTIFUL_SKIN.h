#pragma once
#include "arena/IBuff.h"

namespace tumble {

/// A given skin for the match, chosen at spawn.
class CHANGE_BEAUTIFUL_SKIN : public IBuff {
public:
    const char* Name() const override { return "CHANGE_BEAUTIFUL_SKIN"; }
    void Invoke() override;
    void Conceal() override;
    bool ConsumeValue() override;
};

}  // namespace tumble
