#pragma once
#include "ai/AIBody.h"
#include "ai/AIBodyCollider.h"
#include "ai/AIBodyController.h"
#include "ai/AIRole.h"
#include "ai/AIBodyMotion.h"
#include "characters/CharacterTemplates.h"
#include "characters/PlayerInfo.h"
#include "characters/Ragdoll.h"
#include "characters/RagdollTemplates.h"
#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace testutil {

/// One bot as the match knows it.
struct Bot {
    engine::Object* root = nullptr;
    engine::Object* ball = nullptr;
    tumble::AIRole* role = nullptr;
    tumble::AIBody* body = nullptr;
    tumble::AIBodyController* controls = nullptr;
    tumble::PlayerInfo* info = nullptr;
};

/// Builds a bot the way the roster does, in its order: the bot template copied, its role and
/// input controller added, the ball's step-up and limb drive, the body wired to both, the
/// ragdoll copied under the ball and bound, then Initialize. The root stands at `at`; the body
/// is not spawned.
inline Bot MakeBot(const engine::Vector3& at = engine::Vector3(0.0f, 0.2f, 0.0f)) {
    using namespace tumble;
    if (!engine::Assets::HasTemplate(names::kAIPlayerTemplate)) RegisterCharacterTemplates();
    Bot bot;
    bot.root = engine::Assets::Instantiate(names::kAIPlayerTemplate);
    bot.root->transform().SetPosition(at);
    bot.role = bot.root->AddComponent<AIRole>();
    bot.info = bot.root->GetComponent<PlayerInfo>();
    bot.role->playerInfo = bot.info;
    bot.controls = bot.root->AddComponent<AIBodyController>();
    bot.role->controls = bot.controls;
    bot.ball = &bot.root->transform().Find(names::kBallObject)->object();
    bot.ball->AddComponent<AIBodyCollider>()->collisionLayers = names::kStepUpLayers;
    bot.ball->AddComponent<AIBodyMotion>()->grabLayers = names::kGrabLayers;
    bot.body = bot.ball->AddComponent<AIBody>();
    bot.role->human = bot.body;
    bot.body->controls = bot.controls;
    bot.body->player = bot.role;
    bot.body->disableInput = true;
    bot.body->isFirstStand = true;
    if (!engine::Assets::HasTemplate(names::kRagdollTemplate)) RegisterRagdollTemplates();
    engine::Object* copy = engine::Assets::Instantiate(names::kRagdollTemplate, &bot.ball->transform());
    if (auto* ragdoll = copy ? copy->GetComponent<Ragdoll>() : nullptr) ragdoll->BindBall(*bot.ball);
    bot.body->Initialize();
    return bot;
}

}  // namespace testutil
