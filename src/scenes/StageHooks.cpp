#include "scenes/StageHooks.h"

#include "arena/EffectRandomPosition.h"
#include "arena/GearPositionController.h"
#include "arena/SceneDownController.h"
#include "arena/TowerAim.h"
#include "arena/TowerGearController.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "match/MatchContext.h"

namespace tumble {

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

}  // namespace tumble
