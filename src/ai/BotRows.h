#pragma once
#include <optional>

#include "ai/NPCBehaviour.h"
#include "ai/NPCBulletLoader.h"
#include "ai/NPCDistribution.h"
#include "core/PrefabTemplates.h"
#include "records/MatchSetup.h"

namespace tumble {

/// The table rows and draws one bot of a match plays with, kept in the match's setup by the bot's
/// index. The roster fills the ball part as it makes the bot, the bot's brain the behaviour part
/// when it is made: the moments the rows are read and the draws made. A bot handed a part that is
/// already read takes it as it stands, reading no table and drawing nothing for it.
struct BotRows : KeptRows {
    /// The ball part: the level drawn in the medal level's range, its ball row and the ball look
    /// drawn from it.
    bool ballsRead = false;
    int levelMadel = 1;
    std::optional<NPCBullet> bulletInfo;
    int platformBulletId = 0;
    PrefabTemplates::Template platformBulletModel;

    /// The behaviour part: the tier's distribution row and the rows the bot's line-up names.
    bool behaviourRead = false;
    std::optional<NPCDistribution> distribution;
    NPCBehaviour behaviour;
};

}  // namespace tumble
