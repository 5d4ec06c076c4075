#pragma once
#include "characters/TorsoAction.h"

namespace tumble {

/// A bot's torso drive: the shared torso drive holding the trunk the bots' way (Tuning()).
/// Owned by the bot's AIBodyMotion.
class AITorsoAction : public TorsoAction {
public:
    AITorsoAction(RagdollBody& body, Ragdoll& ragdoll, BodyMotion& motion);

    /// The bots' trunk: chest, waist and hips grip with the torso's tonus (regained over the
    /// first second awake) and lean with the idle sway; the chest carries most of the lift,
    /// shifting to waist and hips as the body looks down. The thighs are left to the legs.
    static TorsoTuning Tuning();
};

}  // namespace tumble
