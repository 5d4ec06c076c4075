/*
 * Turns text typed into two HUD fields into debug actions. Start attaches the listeners, and
 * BallInput_End then takes the text through parsing, a catalogue check and the walk from the match
 * to the player's body before it gives the ball. A step that fails ends the call with nothing
 * changed.
 */
#include "match/BallDebugInput.h"

#include "characters/Body.h"
#include "characters/Role.h"
#include "core/PrefabTemplates.h"
#include "engine/Log.h"
#include "engine/Numbers.h"
#include "engine/Object.h"
#include "engine/ui/InputField.h"
#include "match/GameController.h"
#include "records/BallCatalogue.h"

namespace tumble {
namespace {
constexpr const char* kTag = "BallDebugInput";
}

void BallDebugInput::Start() {
    // The listeners hold a handle instead of a raw this, and test it on each call, because the
    // fields belong to the HUD and not to this component.
    engine::Handle<BallDebugInput> self(this);
    if (engine::ui::InputField* f = ballInput.Get()) f->onEndEdit.AddListener([self](const std::string& text) {
        if (BallDebugInput* d = self.Get()) d->BallInput_End(text);
    });
    if (engine::ui::InputField* f = towerInput.Get()) f->onEndEdit.AddListener([self](const std::string& text) {
        if (BallDebugInput* d = self.Get()) d->TowerInput_End(text);
    });
}

void BallDebugInput::BallInput_End(const std::string& name) {
    const std::optional<int32_t> id = engine::Numbers::ParseInt(name);
    if (!id) {
        engine::Log::Info(kTag, "BallInput_End= parse error" + name);
        return;
    }
    engine::Log::Info(kTag, "BallInput_End=" + name);
    if (!BallCatalogue::GetPlayerUseItem(*id)) {
        engine::Log::Info(kTag, "itemId is Not in the matching table " + name);
        return;
    }
    GameController* game = GameController::Instance.Get();
    engine::Object* player = game ? game->getMainPlayer() : nullptr;
    Role* role = player ? player->GetComponent<Role>() : nullptr;
    Body* body = role ? role->human.Get() : nullptr;
    // No match, no player, no Role or no body all end here; game is therefore not null below,
    // since body is reached only through it.
    if (!body) return;
    body->AddBulletCount(1, game->CreateObjectID(), *id);
    // The swap is for a body whose canCatch is set; otherwise the ball is only added to the count.
    if (body->canCatch) body->ReplaceHeldBall(*id);
}

void BallDebugInput::TowerInput_End(const std::string& name) { engine::Log::Info(kTag, "TowerInput_End=" + name); }

}  // namespace tumble
