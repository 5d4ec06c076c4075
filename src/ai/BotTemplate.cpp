#include "ai/BotTemplate.h"

#include "ai/AIBody.h"
#include "ai/AIBodyMotion.h"
#include "characters/PlayerInfo.h"
#include "characters/RagdollTemplates.h"
#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace tumble {
namespace {

using engine::Object;
using engine::Vector3;

void BuildAIPlayerRoot(Object& root) {
    root.AddComponent<PlayerInfo>()->isAI = true;
    // The first child holds nothing a bot needs; it keeps the ball second, where the record
    // finds the ragdoll, and the tower's copy drops it.
    Object::Create(names::kBotFirstChild, &root.transform());
    // The roster adds the role, the input controller, the sensor and the step-up collider, and
    // hangs the ragdoll under the ball.
    Object* ball = CreateRagdollBall(Vector3(0.0f), RagdollSettings::Defaults(), &root.transform());
    ball->AddComponent<AIBodyMotion>()->grabLayers = names::kGrabLayers;
    ball->AddComponent<AIBody>();
}

}  // namespace

void RegisterBotTemplate() {
    if (!engine::Assets::HasTemplate(names::kAIPlayerTemplate))
        engine::Assets::RegisterTemplate(names::kAIPlayerTemplate, BuildAIPlayerRoot);
}

}  // namespace tumble
