/*
 * Keeps the stage's one tower pad and gauge, moves them to a drawn pad point on each offer and
 * hides the pad when the offer ends. CheckInit has to run first, because offering and closing both
 * return at once without a pad. An offer also stores the pad as the tower's control area.
 */
#include "arena/TowerGearController.h"

#include "arena/TowerController.h"
#include "arena/TowerMatch.h"
#include "core/ClassStatics.h"
#include "core/PrefabTemplates.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"

namespace tumble {

engine::Handle<TowerGearController> TowerGearController::instance;
static const ClassStatics::Registrar kStaticsTowerGearController{"TowerGearController", [] {
    TowerGearController::instance.Reset();
}};

// Each handle is tested on its own, so a repeated call duplicates nothing, and a template that
// gave no object is tried again.
void TowerGearController::CheckInit() {
    if (!openTowerGear)
        if (engine::Object* pad = PrefabTemplates::TowerGear.Instantiate(&transform())) {
            pad->SetActive(false);
            openTowerGear = pad;
        }
    if (!openTowerGearSlider)
        if (engine::Object* gauge = PrefabTemplates::TowerGearSlider.Instantiate(&transform())) {
            gauge->SetActive(false);
            openTowerGearSlider = gauge;
        }
}

engine::Object* TowerGearController::GetOpenTowerGear() const {
    engine::Object* pad = openTowerGear.Get();
    return pad && pad->activeInHierarchy() ? pad : nullptr;
}

void TowerGearController::RandomGear() {
    if (!TowerMatch::Of(towerMatch).HasTower()) return;
    engine::Object* pad = openTowerGear.Get();
    if (!pad) return;
    ++offered_;
    pad->SetActive(true);
    if (engine::Object* gauge = openTowerGearSlider.Get()) gauge->SetActive(true);
    // With five children the last two are pad and gauge, so places is 3 and the points are
    // children 0 to 2. Without points the pad shows where it already is.
    const int places = transform().childCount() - 2;
    if (places >= 1) {
        const engine::Transform* place = transform().GetChild(draws.Draws().Range(0, places));
        pad->transform().SetPositionAndRotation(place->position(), place->rotation());
    }
    if (engine::Object* gauge = openTowerGearSlider.Get()) {
        const engine::Vector3 local = pad->transform().localPosition();
        gauge->transform().SetLocalPosition(engine::Vector3(local.x, -0.08f, local.z));
    }
    if (!pad->GetComponent<engine::Collider>()) pad->AddComponent<engine::BoxCollider>();
    if (TowerController* tower = TowerController::instance.Get()) tower->controlArea = pad;
    engine::Log::Info("TowerGearController", "ArrowManager.instance.Battery=" + pad->name());
}

void TowerGearController::CloseShowGear() {
    engine::Object* pad = openTowerGear.Get();
    if (!pad) return;
    // TowerGear::SetBody takes a body only while none is set, so one left here would keep the next
    // body off the reopened pad.
    if (auto* record = pad->GetComponent<TowerGear>()) record->Reset();
    pad->SetActive(false);
}

}  // namespace tumble
