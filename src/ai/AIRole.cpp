#include "ai/AIRole.h"

#include <algorithm>

#include "ai/AI.h"
#include "core/ClassStatics.h"

namespace tumble {

std::vector<engine::Handle<AIRole>> AIRole::all;
static const ClassStatics::Registrar kStaticsAIRole{"AIRole", &AIRole::ResetStatics};

AIRole::AIRole() = default;
AIRole::~AIRole() = default;

void AIRole::OnEnable() { all.emplace_back(this); }
void AIRole::OnDisable() {
    std::erase_if(all, [this](const engine::Handle<AIRole>& h) { return !h || h.Get() == this; });
}
void AIRole::Start() {}
void AIRole::Update() {}
void AIRole::PreFixedUpdate() {}
void AIRole::StartGame() {
    if (aiController) aiController->StartAI();
}
void AIRole::OnMagicBox() {
    if (aiController && aiController->OnColliderMagicBox) aiController->OnColliderMagicBox();
}
void AIRole::ApplyPreset(int /*index*/, bool /*bake*/) {}

}  // namespace tumble
