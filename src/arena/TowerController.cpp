#include "arena/TowerController.h"

#include "core/ClassStatics.h"

namespace tumble {

engine::Handle<TowerController> TowerController::instance;
void (*TowerController::fireShot)(TowerController&, engine::Object*, bool, int) = nullptr;
static const ClassStatics::Registrar kStaticsTowerController{"TowerController", [] {
    TowerController::instance.Reset();
}};

void TowerController::MainPlayerFire() {
    if (!canFire || !holdPlayer) return;
    ++shots_;
    if (fireShot) fireShot(*this, holdPlayer.Get(), false, -1);
}

}  // namespace tumble
