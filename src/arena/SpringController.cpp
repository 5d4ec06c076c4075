#include "arena/SpringController.h"

#include "arena/ArenaHooks.h"
#include "characters/MatchHooks.h"
#include "core/Names.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"

namespace tumble {

void FillSpringControllerHooks(MatchHooks& h) {
    h.springBounce = [](engine::Object& effect) {
        if (auto* spring = effect.GetComponent<SpringController>()) spring->play();
    };
}

void SpringController::play() {
    if (engine::Animator* anim = GetComponent<engine::Animator>()) anim->Play(names::kSpringState, 0, 0.0f);
}

void SpringController::hide() {
    if (engine::Animator* anim = GetComponent<engine::Animator>()) anim->SetInteger(names::kSpringAnimation, 0);
}

}  // namespace tumble
