#include "scenes/StageHooks.h"

#include "ai/AIMatchBots.h"
#include "arena/EffectRandomPosition.h"
#include "arena/GearPositionController.h"
#include "arena/SceneDownController.h"
#include "arena/TowerAim.h"
#include "arena/TowerGearController.h"
#include "core/MatchCamera.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "match/MatchBots.h"
#include "match/MatchContext.h"
#include "match/MatchSideHooks.h"

namespace tumble {

void HandMatchHooks() {
    MatchBots::Use(AIMatchBots());
    MatchCameraSources::Use(MatchSideCameras());
}

namespace {

template <class T>
void HandTo(const std::shared_ptr<engine::Random>& stream) {
    for (engine::Object* root : engine::Object::Roots())
        for (T* drawer : root->GetComponentsInChildren<T>(true)) drawer->draws.Hand(stream);
}

}  // namespace

void HandMatchDraws(const MatchContext& context) {
    const std::shared_ptr<engine::Random> stream = context.randomStream();
    HandTo<SceneDownController>(stream);
    HandTo<GearPositionController>(stream);
    HandTo<TowerGearController>(stream);
    HandTo<BatteryController>(stream);
    HandTo<EffectRandomPosition>(stream);
}

void HandNoMatchHooks() {
    MatchBots::Use(MatchBots::NoBots());
    MatchCameraSources::Use(MatchCameraSources::None());
}

}  // namespace tumble
