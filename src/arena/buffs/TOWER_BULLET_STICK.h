#pragma once
#include "arena/buffs/CountedBuff.h"

namespace tumble {

/// Cannon balls from the player's tower stick to the body they hit, a number of balls or for the match.
class TOWER_BULLET_STICK : public CountedFlagBuff {
public:
    TOWER_BULLET_STICK() : CountedFlagBuff(&IBody::isBuffTowerStick) {}
    const char* Name() const override { return "TOWER_BULLET_STICK"; }
};

}  // namespace tumble
