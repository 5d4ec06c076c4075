#pragma once
#include "characters/BodyMotion.h"

namespace tumble {

/// A bot's limb drive runner: the same runner as the player's, making the bots' drives (the bot
/// tuning of the torso, legs and hands). The bot body calls OnFixedUpdate each physics step;
/// the roster sets isGo on a respawn and the hit rules clear it while a sticky ball drags the bot.
///
/// Owned by the bot's ball object; the body keeps a handle.
class AIBodyMotion : public BodyMotion {
public:
    /// While isGo: the hands, then the torso, then the legs with the torso's balancing force.
    void OnFixedUpdate() { OnPhysicsStep(); }

protected:
    void CreateDrives(RagdollBody& body, Ragdoll& ragdoll) override;
};

}  // namespace tumble
