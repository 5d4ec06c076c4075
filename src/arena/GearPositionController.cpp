#include "arena/GearPositionController.h"

#include <string>

#include "arena/SceneDownController.h"
#include "core/ClassStatics.h"
#include "core/Names.h"
#include "engine/Random.h"
#include "engine/Transform.h"

namespace tumble {

engine::Handle<engine::Object> GearPositionController::GroundGearSlider;
static const ClassStatics::Registrar kStaticsGearPositionController{"GearPositionController", [] {
    GearPositionController::GroundGearSlider.Reset();
}};

void GearPositionController::SetMap(int radom) {
    if (radom < 1 || radom > 3) return;
    map_ = radom;
    if (engine::Transform* stage = transform().Find(names::kGearStagePrefix + std::to_string(radom))) gearStage = &stage->object();
}

void GearPositionController::beginCenterDown() {
    isOpenSlider = true;
    if (SceneDownController* floors = GetComponent<SceneDownController>()) floors->TrapFired();
}

void GearPositionController::ShowGearPosition() {
    gearIndex_ = engine::Random::Global().Range(0, kGearTiles);
    ++gearsShown_;
    isOpenSlider = false;
    engine::Object* stage = gearStage.Get();
    if (!stage || stage->transform().childCount() == 0) return;
    engine::Transform& tiles = *stage->transform().GetChild(0);
    if (gearIndex_ < tiles.childCount()) tiles.GetChild(gearIndex_)->object().SetActive(true);
}

}  // namespace tumble
