/*
 * Moves the stage bomb from the player's hands to the body it touched, in a fixed order: check
 * that it is still free, release it from the player, attach it, start the count-down, close it to
 * further touches.
 */
#include "match/StagePropRule.h"

#include "arena/BoomScripts.h"
#include "arena/StagePropController.h"
#include "characters/Body.h"
#include "characters/IBody.h"
#include "core/Names.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/physics/Collider.h"
#include "match/GameController.h"
#include "match/Logic.h"

namespace tumble {

void StagePropTouched(IBody& body, engine::Object& prop) {
    // Several parts of one body, or two bodies, may touch the bomb in one step: the first takes it.
    auto* collider = prop.GetComponent<engine::Collider>();
    if (collider && !collider->enabled()) return;
    StagePropController* controller = StagePropController::instance.Get();
    if (controller) {
        controller->isStageAiBool = true;
        controller->useStageProp = false;
    }
    // The first entry of Body::all is taken as the player, whose speed addition goes back to zero
    // even when a bot was hit.
    if (!Body::all.empty())
        if (Body* player = Body::all.front().Get()) player->setSpeedAddition(0.0f);
    GameController::playerHandStatus = 1;
    Logic::takeOffHandsProps();
    if (engine::Object* named = engine::Object::Find(names::kStageProperty))
        if (auto* holder = named->GetComponent<StagePropController>()) holder->stageProperty(body);
    if (auto* boom = body.GetComponent<BoomScripts>()) boom->BoomStageController();
    if (!body.IsPlayerBody()) engine::Log::Info("CubeCollider", "AI的炸弹");
    // This arms the check at the top, where a second touch in the same step returns.
    if (collider) collider->SetEnabled(false);
}

}  // namespace tumble
