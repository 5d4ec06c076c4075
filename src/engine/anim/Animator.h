#pragma once
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/Component.h"
#include "engine/anim/AnimatorController.h"

namespace engine {

/// What GetCurrentAnimatorStateInfo reports about the current state.
struct AnimatorStateInfo {
    std::string name;            ///< empty when the animator has no state
    float normalizedTime = 0.0f; ///< state time / length; grows past 1 (loops counted, and a
                                 ///< non-looping state held at its end keeps growing)
    float length = 0.0f;         ///< s of one pass
    float speed = 0.0f;          ///< the state's own speed
    bool loop = false;
    bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

/// Plays an AnimatorController on its object (one layer).
///
/// Owned by its object; the controller and its clips are shared assets.
///
/// Update: the animator advances once per frame in its own LateUpdate, by the frame's game time
/// (Time::deltaTime, or the real time with UpdateMode::UnscaledTime) × state speed × the state's
/// speed parameter × `speed`. LateUpdate runs after every Update, delayed call and routine of the
/// frame, so parameters set anywhere in those take effect in the same frame, and poses are applied
/// before the late hooks (cameras, rendering). A component's LateUpdate that overrides an
/// animated pose must therefore be created after the animator.
///
/// One step: advance the state time; deliver the clip events passed (in time order; entering a
/// state includes its start time); check any-state transitions, then the state's own ones (the
/// first that fires switches states at once, see AnimatorStateTransition); pose the object's
/// subtree from the current state. Events reach every component of this object that registered
/// the event's function name (Component::RegisterInvokable); an event with no receiver is logged
/// once per name. A Play issued by a receiver drops the rest of that step's events.
///
/// Play, Set* and GetCurrentAnimatorStateInfo act at once (no one-frame delay). Disabling stops
/// updates; enabling again restarts from the default state with default parameters unless
/// keepAnimatorStateOnDisable is set.
class Animator : public Component {
public:
    enum class UpdateMode { Normal, UnscaledTime };
    /// Play's default time: continue a state that is already current, else start it at 0.
    static constexpr float kKeepTime = std::numeric_limits<float>::quiet_NaN();

    /// Sets the controller, every parameter to its default and the default state at time 0.
    void SetController(std::shared_ptr<AnimatorController> controller);
    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return controller_; }

    float speed = 1.0f;  ///< multiplier of every state's rate; 0 freezes
    UpdateMode updateMode = UpdateMode::Normal;
    bool keepAnimatorStateOnDisable = false;

    // Parameters. A missing name or one of another type is logged once and ignored (getters: 0).
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    /// Stays set until a transition that tests it fires (then cleared) or ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    /// Switches to `stateName` at `normalizedTime` (see kKeepTime). Layer: -1 or 0; the animator
    /// has one layer. An unknown state is logged and ignored. A state held at speed 0 and moved
    /// with Play(state, 0, t) serves as a gauge.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    bool HasState(int layer, std::string_view stateName) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

    /// One animator step of `deltaSeconds` (already scaled); LateUpdate calls it. Exposed for
    /// tools and tests that drive an animator by hand.
    void Step(float deltaSeconds);

    /// The event being delivered, for its receivers (nullptr outside a delivery).
    static const AnimationEvent* CurrentEvent();

    void OnEnable() override;
    void LateUpdate() override;

private:
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    int ParameterIndex(std::string_view name, AnimatorParameterType wanted, bool orFloatOrInt = false) const;
    void ResetToDefaults();
    void Enter(int state, float normalizedTime);
    bool Ready(const AnimatorStateTransition& t, float prevNormalized, float normalized, bool loop) const;
    bool TryTransitions(float prevNormalized, float normalized);
    void FireEvents(const AnimationClip& clip, float from, float to, bool inclusiveStart);
    void Deliver(const AnimationEvent& event);
    void Warn(std::string_view key, const std::string& message) const;

    std::shared_ptr<AnimatorController> controller_;
    mutable std::vector<Value> values_;  ///< grows lazily when the controller gains parameters
    int current_ = -1;
    float time_ = 0.0f;       ///< s of state time (not wrapped)
    bool fresh_ = false;      ///< the state was entered since the last step
    unsigned playSerial_ = 0; ///< bumped at every state change
    bool everEnabled_ = false;
    mutable std::unordered_set<std::string> warned_;
};

}  // namespace engine
