#pragma once
#include "characters/LegAction.h"

namespace tumble {

/// A bot's leg drive: the shared leg drive with the bots' gait and jump (Tuning()).
/// Owned by the bot's AIBodyMotion.
class AILegAction : public LegAction {
public:
    AILegAction(RagdollBody& body, Ragdoll& ragdoll, BodyMotion& motion);

    /// The bots' legs: a slower gait (2 cycles a second) whose lower legs turn by their own
    /// axes, a faster-rolling ball while walking, and a take-off that also rolls and pushes the
    /// ball and pushes back on the ground.
    static LegTuning Tuning();
};

}  // namespace tumble
