#pragma once
#include "arena/IBuff.h"

namespace tumble {

/// A given skin for the match, chosen at spawn. Its value is the skin's id, which the panel does
/// not show.
class CHANGE_BEAUTIFUL_SKIN : public IBuff {
public:
    const char* Name() const override { return "CHANGE_BEAUTIFUL_SKIN"; }
    void Invoke() override;
    void Conceal() override;
    bool ConsumeValue() override;

protected:
    bool ShowsCount() const override { return false; }
};

}  // namespace tumble
