#pragma once
#include <memory>
#include <optional>

#include "ai/NPCActionLoader.h"
#include "ai/NPCBehaviour.h"
#include "ai/NPCDistribution.h"

namespace engine {
class Random;
}

namespace tumble {

struct MadelLevelItem;

/// Walks the chain from the player's medal level to one bot's behaviour rows: preference
/// "MadelLevelId" -> medal level row -> its tier -> the tier's NPCDistribution row -> the line-up
/// at `groupIndex` -> the NPCAction id at the bot's index -> the rows that action names.
///
/// A plain singleton made on first use; it lives to the end of the run, so every bot of every
/// match uses the same line-up index. No step raises an error: a missing link gives none.
class NPCDistributionManager {
public:
    /// The line-up index, 0 or 1, drawn when the manager is made.
    int groupIndex = 0;

    /// The manager; the first call makes it and draws its line-up from `draws` (the stream of
    /// the match whose brain asks first), later calls leave `draws` alone.
    static NPCDistributionManager& GetInstance(engine::Random& draws);

    /// The medal level row of preference "MadelLevelId"; nullptr when it is 0 or below or no
    /// row has it. Valid until the ladder is read again.
    const MadelLevelItem* GetMadelLevelItem() const;
    /// The NPCDistribution row of the current level's tier (logs "大段位= " and the tier), or none.
    std::optional<NPCDistribution> GetCurrentLevelDistribution() const;
    /// The NPCAction row of bot `aiIndex` (0 to 3) in `distribution`'s line-up at `groupIndex`;
    /// none when the line-up is missing, the id is 0 or below or names no row.
    std::optional<NPCAction> GetNPCActionWithDistribution(const NPCDistribution& distribution, int aiIndex) const;

    /// The whole chain for bot `aiIndex`, in the order a brain asks it, with one log line for the
    /// first missing link (info when the player has no medal level yet, which is normal before
    /// the first visit to the lobby; a warning when a table lacks a row). The attack, throw,
    /// dodge and turret rows are looked up each on its own, so one missing row loses only its part.
    NPCBehaviour GetBehaviour(int aiIndex) const;

    static void ResetStatics();

private:
    static std::unique_ptr<NPCDistributionManager> instance;
};

}  // namespace tumble
