#include "ai/AILegAction.h"

namespace tumble {

LegTuning AILegAction::Tuning() {
    LegTuning t;
    t.gaitRate = 2.0f;
    t.shinFollowsThigh = false;
    t.walkSpin = 2.0f;
    t.stepSpin = 1.2f;
    t.walkForce = 300.0f;
    t.standBallShare = 0.2f;
    t.standFootShare = 0.4f;
    t.launchRollsBall = true;
    t.launchPushesGround = true;
    return t;
}

AILegAction::AILegAction(RagdollBody& body, Ragdoll& rag, BodyMotion& motion)
    : LegAction(body, rag, motion, Tuning()) {}

}  // namespace tumble
