#include "match/MatchBots.h"

namespace tumble {

MatchBots& MatchBots::NoBots() {
    // Holds no state: every answer is the do-nothing default.
    static MatchBots none;
    return none;
}

}  // namespace tumble
