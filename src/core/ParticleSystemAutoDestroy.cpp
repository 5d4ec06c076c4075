/*
 * When the component starts, it makes the particle system beside it play once and report its end,
 * and that report destroys the whole object.
 */
#include "core/ParticleSystemAutoDestroy.h"

#include "engine/Object.h"
#include "engine/render/ParticleSystem.h"

namespace tumble {

void ParticleSystemAutoDestroy::Start() {
    auto* ps = GetComponent<engine::ParticleSystem>();
    if (!ps) return;
    ps->loop = false;
    ps->stopAction = engine::ParticleStopAction::Callback;
    // The callback keeps a handle and tests it, so an object already gone by then is skipped.
    engine::Handle<engine::Object> self(&object());
    ps->onStopped = [self](engine::ParticleSystem&) {
        if (engine::Object* o = self.Get()) engine::Object::Destroy(o);
    };
}

}  // namespace tumble
