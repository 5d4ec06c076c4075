#include "arena/TowerGearController.h"

#include "core/ClassStatics.h"
#include "engine/Random.h"
#include "engine/Transform.h"

namespace tumble {

engine::Handle<TowerGearController> TowerGearController::instance;
static const ClassStatics::Registrar kStaticsTowerGearController{"TowerGearController", [] {
    TowerGearController::instance.Reset();
}};

engine::Object* TowerGearController::GetOpenTowerGear() const {
    engine::Object* pad = towerGear.Get();
    return pad && pad->activeInHierarchy() ? pad : nullptr;
}

void TowerGearController::RandomGear() {
    ++offered_;
    engine::Object* pad = towerGear.Get();
    if (!pad) return;
    const int places = transform().childCount() - 2;
    if (places >= 1) {
        const engine::Transform* place = transform().GetChild(engine::Random::Global().Range(0, places));
        pad->transform().SetPositionAndRotation(place->position(), place->rotation());
    }
    pad->SetActive(true);
    if (engine::Object* s = slider.Get()) {
        const engine::Vector3 local = pad->transform().localPosition();
        s->transform().SetLocalPosition(engine::Vector3(local.x, -0.08f, local.z));
        s->SetActive(true);
    }
}

}  // namespace tumble
