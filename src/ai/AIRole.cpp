/*
 * Runs one bot's root through its lifetime. Enabling lists it in the shared `all`, Start makes the
 * brain, and Update lets that brain think each frame. What the brain leaves in the arm fields and
 * the controller's jump reaches the body through PreFixedUpdate. Until Start has run there is no
 * brain, so StartGame and OnMagicBox do nothing.
 */
#include "ai/AIRole.h"

#include <algorithm>
#include <string>

#include "ai/AI.h"
#include "ai/AIBody.h"
#include "ai/AIBodyController.h"
#include "ai/AIFactory.h"
#include "ai/AIStartGame.h"
#include "characters/BodySkin.h"
#include "characters/Main.h"
#include "characters/PlayerInfo.h"
#include "characters/Ragdoll.h"
#include "core/ClassStatics.h"
#include "core/GameData.h"
#include "core/Names.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace tumble {

std::vector<engine::Handle<AIRole>> AIRole::all;
static const ClassStatics::Registrar kStaticsAIRole{"AIRole", &AIRole::ResetStatics};

namespace {
constexpr const char* kTag = "AIRole";
}

AIRole::AIRole() = default;
AIRole::~AIRole() = default;

// The PlayerInfo must already be on the object here; one added later is not marked as a bot's.
void AIRole::OnEnable() {
    all.emplace_back(this);
    playerInfo = GetComponent<PlayerInfo>();
    if (PlayerInfo* info = playerInfo.Get()) info->isAI = true;
}

void AIRole::OnDisable() {
    // Handles whose bot is already gone are swept out along with this one.
    std::erase_if(all, [this](const engine::Handle<AIRole>& h) { return !h || h.Get() == this; });
}

// `mode` and `matchDraws` are read only here, so they must be set before Start.
void AIRole::Start() { aiController = AIFactory::GetInstance().CreateAIController(*this, mode, matchDraws); }

void AIRole::Update() {
    if (aiController && !GameData::IsNewPlayerHelp) aiController->DoUpdate();
}

void AIRole::PreFixedUpdate() {
    AIBody* body = human.Get();
    AIBodyController* c = controls.Get();
    // The two switches have opposite senses: the body's must be false and the match's true.
    if (body && c && !body->disableInput && AIStartGame::disableInput) {
        // Steering is not fed here: the brain writes the walk direction and facing itself.
        c->HandleInput(0.0f, 0.0f, 0.0f, 0.0f, leftExtend, rightExtend, c->GetJump(), false, body->hasGrabbed);
    }
    if (body) playerPos = body->transform().position();
}

void AIRole::StartGame() {
    if (aiController) aiController->StartAI();
}

void AIRole::OnMagicBox() {
    if (aiController && aiController->OnColliderMagicBox) aiController->OnColliderMagicBox();
}

void AIRole::ApplyPreset(int index, bool /*bake*/) {
    if (!customization) {
        const Main* main = Main::instance.Get();
        AIBody* body = human.Get();
        Ragdoll* ragdoll = body ? body->ragdoll.Get() : nullptr;
        if (!ragdoll) {
            engine::Log::Warn(kTag, "ApplyPreset: the bot has no ragdoll to dress");
            return;
        }
        // The fallback name counts from 1 and clamps: index 2 ends in "3", index 7 in "4". An
        // entry in Main's list at the unclamped index replaces it.
        std::string skin = std::string(names::kAIBodyTemplatePrefix) + std::to_string(std::clamp(index, 0, 3) + 1);
        if (main && index >= 0 && static_cast<size_t>(index) < main->aiBodyPrefab.size())
            skin = main->aiBodyPrefab[static_cast<size_t>(index)];
        BodySkin* made = ragdoll->object().AddComponent<BodySkin>();
        made->Init(skin, "", "", "");
        customization = made;
    }
    if (BodySkin* skin = customization.Get()) skin->ApplyPreset(true);
}

}  // namespace tumble
