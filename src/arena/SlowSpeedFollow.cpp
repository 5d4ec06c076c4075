/*
 * Copies the followed object's position but not its rotation, and stays put without an active
 * target.
 */
#include "arena/SlowSpeedFollow.h"

#include "engine/Object.h"

namespace tumble {

void SlowSpeedFollow::Update() {
    const engine::Object* target = floow.Get();
    if (!target || !target->activeInHierarchy()) return;
    transform().SetPosition(target->transform().position());
}

}  // namespace tumble
