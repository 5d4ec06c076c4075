#pragma once
#include "arena/IBuff.h"

namespace tumble {

/// Bigger cannon balls from the player's tower for the match.
class TOWER_BULLET_SCALE : public IBuff {
public:
    const char* Name() const override { return "TOWER_BULLET_SCALE"; }
    void Invoke() override;
    void Conceal() override;
    /// Used once, at spawn; the factor then holds for the match.
    bool ConsumeValue() override;
};

}  // namespace tumble
