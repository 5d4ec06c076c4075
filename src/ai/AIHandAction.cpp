/*
 * Sets three HandTuning flags to false for bots; Tuning() is static, so it can run before its base
 * exists.
 */
#include "ai/AIHandAction.h"

namespace tumble {

HandTuning AIHandAction::Tuning() {
    HandTuning t;
    t.grabs = false;
    t.raiseWhileMovingAfterStandUp = false;
    t.restsWhenIdleOrDown = false;
    return t;
}

AIHandAction::AIHandAction(RagdollBody& body, Ragdoll& rag, BodyMotion& motion)
    : HandAction(body, rag, motion, Tuning()) {}

}  // namespace tumble
