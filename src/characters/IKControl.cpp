#include "characters/IKControl.h"

#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"

namespace tumble {

namespace {

void Aim(IKControl::HandGoal& goal, const engine::Object* target, bool on) {
    // A goal object that is gone leaves its hand to the animation rather than pulling it to a
    // stale point.
    const bool use = on && target;
    goal.positionWeight = goal.rotationWeight = use ? 1.0f : 0.0f;
    if (!use) return;
    goal.position = target->transform().position();
    goal.rotation = target->transform().rotation();
}

}  // namespace

void IKControl::setIK(bool b, engine::Object* leftGoal, engine::Object* rightGoal) {
    isIK = b;
    left = leftGoal;
    right = rightGoal;
}

void IKControl::OnAnimatorIK() {
    Aim(leftGoal_, left.Get(), isIK);
    Aim(rightGoal_, right.Get(), isIK);
}

}  // namespace tumble
