#pragma once
#include <optional>

#include "ai/NPCBulletLoader.h"

namespace engine {
class Random;
}

namespace tumble {

/// A bot's ball as the tables give it for the player's medal level: the ball level drawn from the
/// medal level's NPCLevelMadel range, that level's NPCBullet row and one ball look drawn from it.
struct NPCBallChoice {
    /// From minlevel to maxlevel of the medal level's row, both included; 1 without a row.
    int levelMadel = 1;
    /// The level's row; none when the table lacks it, and the body is to fall back to walking
    /// factor 1 and the plain ball at size 1.
    std::optional<NPCBullet> bulletInfo;
    /// Catalogue item id of the ball look, drawn from the row's list; 0 without a row.
    int platformBulletId = 0;

    /// Makes the choice for preference "MadelLevelId", drawing from `random`. A missing row is
    /// logged (a warning, except for a player with no medal level yet) and never an error.
    static NPCBallChoice Draw(engine::Random& random);
};

}  // namespace tumble
