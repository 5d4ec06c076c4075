#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;  ///< also the start value of a trigger
};

enum class AnimatorConditionMode {
    If,        ///< bool or trigger set
    IfNot,     ///< bool clear
    Greater,   ///< int or float > threshold
    Less,      ///< int or float < threshold
    Equals,    ///< int == threshold
    NotEqual,  ///< int != threshold
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

/// A move from one state (or from any state) to `destination`. It fires in an animator update
/// when every condition holds and, with hasExitTime, when the source state's normalised time has
/// reached exitTime in that update (for a looping source with exitTime < 1: each time a loop
/// passes exitTime). Without conditions a transition needs hasExitTime to fire.
///
/// Cross-fades are not blended: a firing transition snaps to the destination at once, starting it
/// at normalised time `offset`; `duration` is kept for reference only.
struct AnimatorStateTransition {
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;  ///< normalised time of the source state
    float duration = 0.0f;  ///< s (not applied: transitions snap)
    float offset = 0.0f;    ///< normalised start time in the destination
    /// Any-state transitions only: may it fire while the destination is already current.
    bool canTransitionToSelf = false;

    AnimatorStateTransition& When(AnimatorConditionMode mode, std::string parameter, float threshold = 0.0f) {
        conditions.push_back({mode, std::move(parameter), threshold});
        return *this;
    }
    AnimatorStateTransition& ExitTime(float normalizedTime) {
        hasExitTime = true;
        exitTime = normalizedTime;
        return *this;
    }
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> motion;  ///< may be empty: the state then lasts 1 s and poses nothing
    float speed = 1.0f;                     ///< playback rate; 0 holds the state (scrubbing with Play)
    std::string speedParameter;             ///< optional float parameter multiplying `speed`
    std::vector<AnimatorStateTransition> transitions;  ///< checked in order; the first that fires wins

    AnimatorStateTransition& AddTransition(std::string destination) {
        transitions.push_back({});
        transitions.back().destination = std::move(destination);
        return transitions.back();
    }
    /// Seconds of one pass (the clip's length, 1 without a clip).
    float length() const { return motion ? motion->length() : 1.0f; }
    bool loop() const { return motion && motion->loop(); }
};

/// A state machine of one layer, built in code and shared by the animators that use it.
/// The first state added is the default state unless SetDefaultState names another.
/// References returned by AddState stay valid until the next AddState.
class AnimatorController {
public:
    explicit AnimatorController(std::string name = {}) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    void AddParameter(std::string name, AnimatorParameterType type);
    void AddFloat(std::string name, float value = 0.0f);
    void AddInt(std::string name, int value = 0);
    void AddBool(std::string name, bool value = false);
    void AddTrigger(std::string name);
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }

    AnimatorState& AddState(std::string name, std::shared_ptr<AnimationClip> motion = nullptr);
    /// nullptr when absent.
    AnimatorState* FindState(std::string_view name);
    const AnimatorState* FindState(std::string_view name) const;
    const std::vector<AnimatorState>& states() const { return states_; }
    void SetDefaultState(std::string name) { defaultState_ = std::move(name); }
    /// The default state, or nullptr when the controller has no state.
    const AnimatorState* defaultState() const;

    /// Transitions checked before the current state's own ones, in order.
    AnimatorStateTransition& AddAnyStateTransition(std::string destination);
    const std::vector<AnimatorStateTransition>& anyStateTransitions() const { return anyState_; }

    /// The distinct clips of the states, in the order of the states that first use them.
    std::vector<std::shared_ptr<AnimationClip>> animationClips() const;

private:
    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorStateTransition> anyState_;
    std::string defaultState_;
};

}  // namespace engine
