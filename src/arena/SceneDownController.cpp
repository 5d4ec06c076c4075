#include "arena/SceneDownController.h"

#include "core/DelayDo.h"
#include "engine/Log.h"

namespace tumble {

void SceneDownController::SetGroudIsKinematic() {
    if (falling_ || closed_) return;
    falling_ = true;
    engine::Log::Info("SceneDown", "the floor rings of " + name() + " start falling");
}

void SceneDownController::TrapFired() {
    DelayDo::DelayToDo(this, kTrapCoolDown, [this] {
        if (onTrapCooledDown) onTrapCooledDown();
    }, false);
}

void SceneDownController::CloseScenDown() {
    closed_ = true;
    falling_ = false;
}

}  // namespace tumble
