#pragma once
#include <cstdint>
#include <set>
#include <vector>

#include "scenes/HeadlessMatch.h"

namespace tumble {

/// What the bots did with the tower and the gear tile in one match.
struct BotCounts {
    int towerMounts = 0;     ///< times a bot became the tower's gunner
    int cannonBalls = 0;     ///< cannon balls the tower fired (by any gunner)
    int gearOpenings = 0;    ///< times a bot filled the gear tile and set its trap off
    int64_t mannedSteps = 0; ///< physics steps during which a bot manned the tower
};

/// Watches headless matches for the tally above while another driver plays the player's
/// character. It only reads the match, once per physics step before the step runs, so the
/// matches it watches play out exactly as unwatched ones with the same seed.
class BotTally : public PlayerDriver {
public:
    explicit BotTally(PlayerDriver& player) : player_(player) {}

    void BeginMatch(GameController& game) override;
    void Step(GameController& game, float dt) override;

    /// One entry per match begun, in order.
    const std::vector<BotCounts>& matches() const { return matches_; }

private:
    PlayerDriver& player_;
    std::vector<BotCounts> matches_;
    bool botManned_ = false;      ///< a bot manned the tower at the last step
    bool trapSet_ = false;        ///< the gear tile's trap was running at the last step
    std::set<int32_t> seenBalls_; ///< object ids of the cannon balls counted this match
};

}  // namespace tumble
