#pragma once
#include "characters/BodyCollider.h"

namespace tumble {

/// A bot's contact handler on its "Ball": the same step-up over kerbs as the player's, read from
/// the bot's own walk. A bot's hands never grab, so the ledge pull-up by the hands is off.
/// Owned by the bot's ball object.
class AIBodyCollider : public BodyCollider {
public:
    AIBodyCollider() { handsPullUp_ = false; }
};

}  // namespace tumble
