/*
 * Fills the runner's torso, leg and hand drives with the bots' versions, all sharing one body,
 * ragdoll and this runner.
 */
#include "ai/AIBodyMotion.h"

#include <memory>

#include "ai/AIHandAction.h"
#include "ai/AILegAction.h"
#include "ai/AITorsoAction.h"

namespace tumble {

void AIBodyMotion::CreateDrives(RagdollBody& body, Ragdoll& rag) {
    torso = std::make_unique<AITorsoAction>(body, rag, *this);
    legs = std::make_unique<AILegAction>(body, rag, *this);
    hands = std::make_unique<AIHandAction>(body, rag, *this);
}

}  // namespace tumble
