#pragma once
#include "arena/IBuff.h"

namespace tumble {

/// Bigger held balls for the match.
class PLATFORM_BULLET_SCALE : public IBuff {
public:
    const char* Name() const override { return "PLATFORM_BULLET_SCALE"; }
    void Invoke() override;
    void Conceal() override;
    /// Used once, at spawn; the factor then holds for the match.
    bool ConsumeValue() override;
};

}  // namespace tumble
