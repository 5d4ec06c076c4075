/*
 * play restarts the animator's state on layer 0 from time 0, while hide just sets an integer
 * parameter to 0.
 */
#include "arena/SpringController.h"

#include "core/Names.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"

namespace tumble {

void SpringController::play() {
    if (engine::Animator* anim = GetComponent<engine::Animator>()) anim->Play(names::kSpringState, 0, 0.0f);
}

void SpringController::hide() {
    if (engine::Animator* anim = GetComponent<engine::Animator>()) anim->SetInteger(names::kSpringAnimation, 0);
}

}  // namespace tumble
