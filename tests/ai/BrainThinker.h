#pragma once
#include "ai/AI.h"
#include "ai/AIBody.h"
#include "characters/GameConstants.h"
#include "engine/Object.h"

namespace testutil {

/// Lets a brain think in the frame's update, as a bot's brain does. The body it drives is held
/// standing: a body without its ragdoll would not stay standing.
struct BrainThinker : engine::Component {
    tumble::AI* brain = nullptr;
    tumble::AIBody* body = nullptr;
    void Update() override {
        if (body) body->state = tumble::GameConstants::RoleState::Idle;
        if (brain) brain->DoUpdate();
    }
};

}  // namespace testutil
