#include "ai/AILegAction.h"

namespace tumble {

LegTuning AILegAction::Tuning() {
    LegTuning t;
    t.gaitRate = 2.0f;
    t.shinFollowsThigh = false;
    t.walkSpin = 2.0f;
    t.stepSpin = 1.2f;
    t.walkForce = 300.0f;
    // The bots stand with the player's shares of the torso's balancing force. With a lighter
    // stance (a fifth on the ball, two fifths on each foot) the trunk's lift carries our ragdoll's
    // ball off the floor while its feet are still without colliders after a stand-up, and the
    // bot hovers into Fall for a moment after every stand-up.
    t.standBallShare = 0.6f;
    t.standFootShare = 0.8f;
    t.launchRollsBall = true;
    t.launchPushesGround = true;
    return t;
}

AILegAction::AILegAction(RagdollBody& body, Ragdoll& rag, BodyMotion& motion)
    : LegAction(body, rag, motion, Tuning()) {}

}  // namespace tumble
