#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "records/RoundPlayerDataInfo.h"

namespace tumble {

/// What one match hands back when it ends: made once by the match controller as the rest
/// panel closes, and read by the lobby side's recorder and the result screen.
struct MatchResult {
    /// One row of the final board, first place first.
    struct Placing {
        std::string name;
        int64_t knockdowns = 0;
        bool isPlayer = false;
    };

    /// The mode that was played (the lobby's "PlayerGameModel").
    int mode = 0;
    /// The player's finishing place, 1 to 5; 0 when the board had no player entry (or no board
    /// ran), and then no place is recorded.
    int place = 0;
    /// The full board in place order.
    std::vector<Placing> order;
    /// The player's counters for this match, folded into the lifetime statistics.
    RoundPlayerDataInfo counters;
    /// Seconds the player was in the match.
    int timeAlive = 0;
    /// The gold the player's place pays (before the result screen's boost) and the mode's end
    /// award on top.
    int gold = 0;
    int endAward = 0;
};

}  // namespace tumble
