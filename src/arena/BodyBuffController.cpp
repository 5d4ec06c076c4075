/*
 * Carries one buff from its first step to its end: Start copies what the buff reports about
 * itself, Update spends its time, BuffConsume spends its uses, and both finish in BuffConceal.
 */
#include "arena/BodyBuffController.h"

#include "arena/IBuff.h"
#include "engine/Object.h"
#include "engine/Time.h"

namespace tumble {

BodyBuffController::~BodyBuffController() = default;

void BodyBuffController::Start() {
    if (!buff) return;
    bufftype = buff->Name();
    isContinued = buff->info.IsTimed();
}

void BodyBuffController::Update() {
    if (!IsLive() || !isContinued || !buff->isRun) return;
    // Game time: a paused match stops the clock.
    if (buff->ConsumeTime(engine::Time::deltaTime())) BuffConceal();
}

void BodyBuffController::BuffConsume() {
    if (IsLive() && buff->ConsumeValue()) BuffConceal();
}

void BodyBuffController::BuffConceal() {
    if (!IsLive()) return;
    // Set before Conceal runs, so a call back into this controller from there finds it ended and
    // cannot conceal twice.
    ended_ = true;
    buff->Conceal();
    engine::Object::Destroy(this);
}

bool BodyBuffController::BuffCheckCanConceal() { return IsLive() && buff->CheckCanConceal(); }

}  // namespace tumble
