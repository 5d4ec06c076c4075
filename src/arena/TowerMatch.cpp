#include "arena/TowerMatch.h"

#include "arena/TowerAim.h"
#include "arena/TowerController.h"
#include "arena/TowerGearController.h"
#include "arena/TowerViews.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace tumble {

TowerMatch& TowerMatch::Of(const std::weak_ptr<TowerMatch>& handed) {
    // The do-nothing match keeps no state, so one serves every part that has no match.
    static TowerMatch idle;
    // Main thread only: the match is not released between this check and the caller's use.
    TowerMatch* match = handed.lock().get();
    return match ? *match : idle;
}

void HandTowerMatch(engine::Object& towerRoot, const std::weak_ptr<TowerMatch>& match) {
    for (TowerGearController* pads : towerRoot.GetComponentsInChildren<TowerGearController>(true))
        pads->towerMatch = match;
    for (TowerController* tower : towerRoot.GetComponentsInChildren<TowerController>(true)) tower->towerMatch = match;
    for (NewProjectorController* aim : towerRoot.GetComponentsInChildren<NewProjectorController>(true))
        aim->towerMatch = match;
    for (BatteryController* battery : towerRoot.GetComponentsInChildren<BatteryController>(true))
        battery->towerMatch = match;
    for (TowerEffect* ring : towerRoot.GetComponentsInChildren<TowerEffect>(true)) ring->towerMatch = match;
}

engine::Vector3 TowerMatch::RandomPoint(engine::Object* area) const {
    return area ? area->transform().position() : engine::Vector3(0.0f);
}

}  // namespace tumble
