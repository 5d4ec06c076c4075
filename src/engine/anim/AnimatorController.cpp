/*
 * Builds the state machine data by appending parameters, states and any-state transitions to
 * vectors in call order, and finds states by scanning from the front. The typed parameter methods
 * go through AddParameter, then set the default on the element just appended. Names are not
 * compared on entry, so with two states of one name FindState returns the earlier.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

namespace engine {

void AnimatorController::AddParameter(std::string name, AnimatorParameterType type) {
    AnimatorParameter p;
    p.name = std::move(name);
    p.type = type;
    parameters_.push_back(std::move(p));
}

void AnimatorController::AddFloat(std::string name, float value) {
    AddParameter(std::move(name), AnimatorParameterType::Float);
    parameters_.back().defaultFloat = value;
}

void AnimatorController::AddInt(std::string name, int value) {
    AddParameter(std::move(name), AnimatorParameterType::Int);
    parameters_.back().defaultInt = value;
}

void AnimatorController::AddBool(std::string name, bool value) {
    AddParameter(std::move(name), AnimatorParameterType::Bool);
    parameters_.back().defaultBool = value;
}

void AnimatorController::AddTrigger(std::string name) { AddParameter(std::move(name), AnimatorParameterType::Trigger); }

AnimatorState& AnimatorController::AddState(std::string name, std::shared_ptr<AnimationClip> motion) {
    states_.push_back({});
    states_.back().name = std::move(name);
    states_.back().motion = std::move(motion);
    return states_.back();
}

AnimatorState* AnimatorController::FindState(std::string_view name) {
    for (AnimatorState& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    for (const AnimatorState& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

// The name is looked up at each call, so SetDefaultState may come before the AddState it refers
// to. A name that matches no state falls back to the first one added.
const AnimatorState* AnimatorController::defaultState() const {
    if (!defaultState_.empty())
        if (const AnimatorState* s = FindState(defaultState_)) return s;
    return states_.empty() ? nullptr : &states_.front();
}

// The reference points into anyState_, so finish its conditions before the next call, which may
// move the elements.
AnimatorStateTransition& AnimatorController::AddAnyStateTransition(std::string destination) {
    anyState_.push_back({});
    anyState_.back().destination = std::move(destination);
    return anyState_.back();
}

// Clips are compared by pointer, so two separate clips with equal samples both appear. Motions A,
// none, B, A give A, B.
std::vector<std::shared_ptr<AnimationClip>> AnimatorController::animationClips() const {
    std::vector<std::shared_ptr<AnimationClip>> out;
    for (const AnimatorState& s : states_)
        if (s.motion && std::find(out.begin(), out.end(), s.motion) == out.end()) out.push_back(s.motion);
    return out;
}

}  // namespace engine
