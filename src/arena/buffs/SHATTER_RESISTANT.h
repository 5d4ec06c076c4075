#pragma once
#include "arena/buffs/CountedBuff.h"

namespace tumble {

/// A fall off the stage costs no life, a number of times or for the match.
class SHATTER_RESISTANT : public CountedFlagBuff {
public:
    SHATTER_RESISTANT() : CountedFlagBuff(&IBody::isBuffShatterResistant) {}
    const char* Name() const override { return "SHATTER_RESISTANT"; }
};

}  // namespace tumble
