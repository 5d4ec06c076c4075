#include "scenes/BrainDriver.h"

#include "ai/AIController1.h"
#include "ai/BrainBody.h"
#include "ai/PlayerBrainBody.h"
#include "characters/FingerTouch.h"
#include "characters/Role.h"
#include "engine/Object.h"
#include "match/GameController.h"
#include "match/MatchContext.h"
#include "match/MatchSide.h"

namespace tumble {

BrainDriver::BrainDriver() = default;
// The stick is class-wide and outlives the match: leave it at rest.
BrainDriver::~BrainDriver() { FingerTouch::InputDirection = engine::Vector3(0.0f); }

void BrainDriver::BeginMatch(GameController& /*game*/) {
    brain_.reset();
    role_.Reset();
    started_ = false;
    lastBallCount_ = 0;
    FingerTouch::InputDirection = engine::Vector3(0.0f);
}

void BrainDriver::Step(GameController& game, float /*dt*/) {
    engine::Object* player = game.getMainPlayer();
    Role* role = player ? player->GetComponent<Role>() : nullptr;
    if (!role || !role->human) return;
    if (!brain_ || role_.Get() != role) {
        brain_ = std::make_unique<AIController1>(std::make_unique<PlayerBrainBody>(*role), game.context->randomStream());
        // The player's brain thinks in the match it drives the player of.
        brain_->match.game = &game;
        if (game.side) brain_->match.catches = game.side->parts.catches;
        role_ = role;
        started_ = false;
    }
    // The bots make their first plan at GO; so does the player's brain.
    if (!RoundInPlay(game.gameState())) return;
    if (!started_) {
        started_ = true;
        lastBallCount_ = brain_->body().BallCount();
        brain_->StartAI();
    }
    // A bot hears of a ball taken from a box from the box rule; the player's brain sees its
    // ball count rise.
    const int balls = brain_->body().BallCount();
    if (balls > lastBallCount_ && brain_->OnColliderMagicBox) brain_->OnColliderMagicBox();
    lastBallCount_ = balls;
    brain_->DoUpdate();
}

}  // namespace tumble
