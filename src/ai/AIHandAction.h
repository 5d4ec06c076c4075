#pragma once
#include "characters/HandAction.h"

namespace tumble {

/// A bot's arm and hand drive: the shared arm drive with the bots' arms (Tuning()).
/// Owned by the bot's AIBodyMotion.
class AIHandAction : public HandAction {
public:
    AIHandAction(RagdollBody& body, Ragdoll& ragdoll, BodyMotion& motion);

    /// The bots' arms: a bot never grabs (its hands' sensors are told so every step), raises
    /// its ball overhead while walking as soon as the ball is up, and leaves an arm that does
    /// not reach alone while idle, spawning or unconscious.
    static HandTuning Tuning();
};

}  // namespace tumble
