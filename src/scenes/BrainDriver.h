#pragma once
#include <memory>

#include "engine/Handle.h"
#include "scenes/HeadlessMatch.h"

namespace tumble {

class AIController1;
class Role;

/// Plays the player's character with the standard brain, as a bot would play it: the brain
/// is made once the character exists (with the behaviour rows of the first bot slot of the
/// player's tier, or the built-in defaults), makes its first plan at GO and thinks once per
/// step from then on. The brain steers through the player's own stick and throws with the
/// player's own body, so the character moves by the player's rules.
class BrainDriver : public PlayerDriver {
public:
    BrainDriver();
    ~BrainDriver() override;

    void BeginMatch(GameController& game) override;
    void Step(GameController& game, float dt) override;

    /// The brain playing now; nullptr before the character exists.
    AIController1* brain() const { return brain_.get(); }

private:
    std::unique_ptr<AIController1> brain_;
    engine::Handle<Role> role_;  ///< the character the brain was made for
    bool started_ = false;       ///< the first plan was made
    int lastBallCount_ = 0;      ///< the character's balls at the last step
};

}  // namespace tumble
