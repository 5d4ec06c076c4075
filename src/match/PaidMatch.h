#pragma once
#include <map>
#include <optional>

#include "records/BuffDataInfo.h"
#include "records/MatchSetup.h"

namespace tumble {

/// What the player paid for the match on the stage: the buffs bought before it (slot machine
/// reels and the capsule) and its strength. A restart from the pause menu plays the same match
/// again on the same payment: the bought buffs come back and the strength is not taken twice.
///
/// Class-wide, main thread only; it outlives the stage scene it describes.
class PaidMatch {
public:
    /// A stage opens (before any body spawns): on a restart the bought buffs are put back into
    /// the match's setup, where the player's body takes them; otherwise the setup's purchases
    /// are remembered.
    static void StageOpened(MatchSetup& setup);
    /// True once per paid entry to a stage: the strength is due now. False on a restart.
    static bool TakeStrengthDue();
    /// The pause menu's restart: the stage that opens next is the same match, already paid.
    static void RestartRequested() { restartPending_ = true; }
    static void ResetStatics();

private:
    static bool restartPending_;
    static bool strengthDue_;
    static std::map<int, BuffDataInfo> slotBuffs_;
    static std::optional<BuffDataInfo> capsuleBuff_;
};

}  // namespace tumble
