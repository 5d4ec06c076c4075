/*
 * Counts bot actions at the tower and the gear tile while passing every call on to the wrapped
 * driver. Step lets that driver act first, then compares the match's state with the flags kept
 * from the step before, so a mount or a trap opening that lasts many steps counts once. BeginMatch
 * opens a new entry and clears those flags and the seen ball ids.
 */
#include "scenes/BotTally.h"

#include "arena/GearPositionController.h"
#include "arena/TowerController.h"
#include "characters/IBody.h"
#include "engine/Object.h"
#include "match/BallFactory.h"
#include "match/BallInfo.h"
#include "match/GameController.h"

namespace tumble {

void BotTally::BeginMatch(GameController& game) {
    matches_.emplace_back();
    botManned_ = false;
    trapSet_ = false;
    seenBalls_.clear();
    player_.BeginMatch(game);
}

void BotTally::Step(GameController& game, float dt) {
    player_.Step(game, dt);
    if (matches_.empty()) matches_.emplace_back();
    BotCounts& counts = matches_.back();

    const TowerController* tower = game.towerController.Get();
    if (!tower) tower = TowerController::instance.Get();
    const bool botManned = tower && tower->getHoldPlayer() && !tower->getIsMainPlayer();
    if (botManned && !botManned_) ++counts.towerMounts;
    if (botManned) ++counts.mannedSteps;
    botManned_ = botManned;
    // insert reports true only for a new id, so a ball listed for 50 steps adds one to the count.
    if (const BallFactory* cannon = tower ? tower->GetComponent<BallFactory>() : nullptr)
        for (const auto& h : cannon->getBallList())
            if (const engine::Object* ball = h.Get())
                if (const BallInfo* info = ball->GetComponent<BallInfo>())
                    if (seenBalls_.insert(info->objectId).second) ++counts.cannonBalls;

    // The trap's busy flag rises when a body fills the tile; the filler is the trap's owner.
    const GearPositionController* gear = game.gearPositionController.Get();
    const bool trapSet = gear && gear->isOpenSlider;
    const IBody* owner = game.validBody.Get();
    if (trapSet && !trapSet_ && owner && !owner->IsPlayerBody()) ++counts.gearOpenings;
    trapSet_ = trapSet;
}

}  // namespace tumble
