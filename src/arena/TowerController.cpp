#include "arena/TowerController.h"

#include "core/ClassStatics.h"

namespace tumble {

engine::Handle<TowerController> TowerController::instance;
static const ClassStatics::Registrar kStaticsTowerController{"TowerController", [] {
    TowerController::instance.Reset();
}};

void TowerController::MainPlayerFire() {
    if (!canFire || !holdPlayer) return;
    ++shots_;
}

}  // namespace tumble
