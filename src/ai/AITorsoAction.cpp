#include "ai/AITorsoAction.h"

namespace tumble {

TorsoTuning AITorsoAction::Tuning() {
    using S = TorsoTuning::Segment;
    TorsoTuning t;
    t.rows = {
        // segment, trunk grip, grounded only, spring, damping, bend pitch, lift level, lift down
        {S::Head, false, false, 4.0f, 20.0f, 0.0f, 0.2f, 0.0f},
        {S::Chest, true, true, 4.0f, 20.0f, 40.0f, 0.6f, 0.0f},
        {S::Waist, true, true, 2.0f, 30.0f, 20.0f, 0.2f, 0.5f},
        {S::Hips, true, true, 1.0f, 40.0f, 0.0f, 0.0f, 0.5f},
    };
    return t;
}

AITorsoAction::AITorsoAction(RagdollBody& body, Ragdoll& rag, BodyMotion& motion)
    : TorsoAction(body, rag, motion, Tuning()) {}

}  // namespace tumble
