#include "ai/AILogic.h"

#include "ai/AIBody.h"
#include "core/ClassStatics.h"
#include "core/GameData.h"
#include "engine/physics/Rigidbody.h"
#include "match/PlayerBornPositionController.h"

namespace tumble {

engine::Handle<AILogic> AILogic::Instance;
static const ClassStatics::Registrar kStaticsAILogic{"AILogic", &AILogic::ResetStatics};

void AILogic::Init(const std::vector<int>& list) {
    Instance = this;
    scoreSlots = list;
}

void AILogic::resetPlayer(AIBody& body) {
    body.ReleaseGrab(0.0f);
    body.Reset();
    for (const auto& h : body.rigidbodies)
        if (engine::Rigidbody* rb = h.Get()) rb->SetVelocity(engine::Vector3(0.0f));
    engine::Vector3 point(0.0f);
    if (PlayerBornPositionController* born = PlayerBornPositionController::instance.Get())
        point = GameData::IsNewPlayerHelp ? born->GetMapcenter1() : born->getPlayerBornPositionInScene();
    body.SpawnAt(point);
    body.isOnTower = false;
    body.disableInput = true;
    body.isStandUp = false;
    body.disappearSelf(false);
    body.isInvincible = true;
}

}  // namespace tumble
