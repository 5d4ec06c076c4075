/*
 * Plays the states of a controller on an object. Once per frame Step advances the clock of the
 * current state, fires the clip events that were crossed, tries transitions, and poses the object
 * from whichever state is then current. Parameter values live here, index for index with the
 * controller's parameter list, and transitions read them. Each state entry goes through Enter,
 * which bumps playSerial_; code that calls receivers compares the serial afterwards to notice that
 * they switched states.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Time.h"

namespace engine {

namespace {

constexpr const char* kTag = "Animator";
// A frame of a few seconds over a very short looping clip would otherwise fire its events
// thousands of times; later passes of such a frame are dropped.
constexpr int kMaxLoopsPerStep = 16;

const AnimationEvent* currentEvent = nullptr;

const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

}  // namespace

const AnimationEvent* Animator::CurrentEvent() { return currentEvent; }

// Logs once per key for this animator, since a bad name may be looked up every frame. A second
// message under the same key is dropped, even if its text differs.
void Animator::Warn(std::string_view key, const std::string& message) const {
    if (warned_.insert(std::string(key)).second) Log::Warn(kTag, message);
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    ResetToDefaults();
}

void Animator::ResetToDefaults() {
    values_.clear();
    current_ = -1;
    time_ = 0.0f;
    fresh_ = false;
    // Bumped even when no state is entered below, so an event walk under way stops if a receiver
    // swaps the controller.
    ++playSerial_;
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->parameters()) values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    if (const AnimatorState* s = controller_->defaultState())
        Enter(static_cast<int>(s - controller_->states().data()), 0.0f);
}

int Animator::ParameterIndex(std::string_view name, AnimatorParameterType wanted, bool orFloatOrInt) const {
    if (!controller_) return -1;
    const auto& params = controller_->parameters();
    for (size_t i = 0; i < params.size(); ++i) {
        if (params[i].name != name) continue;
        const AnimatorParameterType t = params[i].type;
        const bool numeric = t == AnimatorParameterType::Float || t == AnimatorParameterType::Int;
        if (t != wanted && !(orFloatOrInt && numeric)) {
            Warn(name, "parameter '" + std::string(name) + "' is a " + TypeName(t) + ", not a " + TypeName(wanted));
            return -1;
        }
        // Parameters added to the controller after SetController start from their defaults.
        while (values_.size() < params.size()) {
            // values_.size() is the index of the first parameter without a value, so appending
            // keeps both lists aligned.
            const AnimatorParameter& q = params[values_.size()];
            values_.push_back({q.defaultFloat, q.defaultInt, q.defaultBool});
        }
        return static_cast<int>(i);
    }
    Warn(name, "parameter '" + std::string(name) + "' does not exist");
    return -1;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = ParameterIndex(name, AnimatorParameterType::Bool); i >= 0) values_[i].b = value;
}
bool Animator::GetBool(std::string_view name) const {
    int i = ParameterIndex(name, AnimatorParameterType::Bool);
    return i >= 0 && values_[i].b;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = ParameterIndex(name, AnimatorParameterType::Int); i >= 0) values_[i].i = value;
}
int Animator::GetInteger(std::string_view name) const {
    int i = ParameterIndex(name, AnimatorParameterType::Int);
    return i >= 0 ? values_[i].i : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int i = ParameterIndex(name, AnimatorParameterType::Float); i >= 0) values_[i].f = value;
}
float Animator::GetFloat(std::string_view name) const {
    int i = ParameterIndex(name, AnimatorParameterType::Float);
    return i >= 0 ? values_[i].f : 0.0f;
}
void Animator::SetTrigger(std::string_view name) {
    // Stays set until a transition conditioned on it fires, ResetTrigger clears it or the defaults
    // are restored.
    if (int i = ParameterIndex(name, AnimatorParameterType::Trigger); i >= 0) values_[i].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = ParameterIndex(name, AnimatorParameterType::Trigger); i >= 0) values_[i].b = false;
}

// The start is a fraction of the state's length: 0.5 in a 2 s state starts at 1 s. fresh_ makes
// the next step include events lying exactly on that start.
void Animator::Enter(int state, float normalizedTime) {
    current_ = state;
    time_ = normalizedTime * controller_->states()[state].length();
    fresh_ = true;
    ++playSerial_;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (layer > 0) {
        Warn("layer", "Play on layer " + std::to_string(layer) + ": animators have layer 0 only");
        return;
    }
    const AnimatorState* s = controller_ ? controller_->FindState(stateName) : nullptr;
    if (!s) {
        Warn(stateName, "Play: no state '" + std::string(stateName) + "'");
        return;
    }
    const int index = static_cast<int>(s - controller_->states().data());
    // NaN stands for no given start: a state already playing carries on undisturbed, another one
    // starts at 0. A real number restarts even the current state.
    if (std::isnan(normalizedTime)) {
        if (index == current_) return;
        normalizedTime = 0.0f;
    }
    Enter(index, normalizedTime);
}

bool Animator::HasState(int layer, std::string_view stateName) const {
    return layer <= 0 && controller_ && controller_->FindState(stateName);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*layer*/) const {
    AnimatorStateInfo info;
    if (!controller_ || current_ < 0) return info;
    const AnimatorState& s = controller_->states()[current_];
    info.name = s.name;
    info.length = s.length();
    // Not wrapped, so it counts passes: 3 s into a 2 s loop reads 1.5.
    info.normalizedTime = time_ / info.length;
    info.speed = s.speed;
    info.loop = s.loop();
    return info;
}

void Animator::OnEnable() {
    // The first enable keeps what was set up before it, such as a Play call; later ones start over
    // unless the state is to be kept.
    if (everEnabled_ && !keepAnimatorStateOnDisable) ResetToDefaults();
    everEnabled_ = true;
}

// Runs after Update and the routines of the frame, so parameters set there count at once, and
// before the late hooks, so rendering sees the new pose.
void Animator::LateUpdate() {
    Step(updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

// All conditions must hold, and the exit time too if there is one. Only tests: triggers are
// consumed later, when the transition fires, so a failed check leaves them set.
bool Animator::Ready(const AnimatorStateTransition& t, float prevNormalized, float normalized, bool loop) const {
    if (t.conditions.empty() && !t.hasExitTime) return false;
    const auto& params = controller_->parameters();
    for (const AnimatorCondition& c : t.conditions) {
        auto it = std::find_if(params.begin(), params.end(), [&](const AnimatorParameter& p) { return p.name == c.parameter; });
        if (it == params.end()) {
            Warn(c.parameter, "condition on missing parameter '" + c.parameter + "'");
            return false;
        }
        const size_t i = static_cast<size_t>(it - params.begin());
        if (i >= values_.size()) return false;
        if (c.mode == AnimatorConditionMode::If || c.mode == AnimatorConditionMode::IfNot) {
            // If/IfNot test bools and triggers alike.
            if (values_[i].b != (c.mode == AnimatorConditionMode::If)) return false;
            continue;
        }
        const float v = it->type == AnimatorParameterType::Int ? static_cast<float>(values_[i].i) : values_[i].f;
        switch (c.mode) {
            case AnimatorConditionMode::Greater: if (!(v > c.threshold)) return false; break;
            case AnimatorConditionMode::Less: if (!(v < c.threshold)) return false; break;
            case AnimatorConditionMode::Equals: if (v != c.threshold) return false; break;
            case AnimatorConditionMode::NotEqual: if (v == c.threshold) return false; break;
            default: break;
        }
    }
    if (!t.hasExitTime) return true;
    // Subtracting exitTime moves the crossing onto a whole number. With exitTime 0.75, a step from
    // 1.7 to 1.8 goes from floor(0.95) = 0 to floor(1.05) = 1 and passes; the next, 1.8 to 1.9,
    // stays at 1 and does not. Conditions that come true after the crossing therefore wait for the
    // next pass. Without a loop, or with exitTime of 1 or more, the test stays true once reached.
    if (loop && t.exitTime < 1.0f) {
        // Once per pass, in the step that crosses exitTime of that pass.
        return normalized > prevNormalized &&
               std::floor(normalized - t.exitTime) > std::floor(prevNormalized - t.exitTime) &&
               normalized >= t.exitTime;
    }
    return normalized >= t.exitTime;
}

// Fires at most one transition. Any-state transitions go before the state's own, and within each
// list the first ready one wins. One whose destination is missing keeps its triggers and lets the
// search go on.
bool Animator::TryTransitions(float prevNormalized, float normalized) {
    const AnimatorState& s = controller_->states()[current_];
    auto fire = [&](const AnimatorStateTransition& t) {
        const AnimatorState* dest = controller_->FindState(t.destination);
        if (!dest) {
            Warn(t.destination, "transition to missing state '" + t.destination + "'");
            return false;
        }
        for (const AnimatorCondition& c : t.conditions) {
            const auto& params = controller_->parameters();
            for (size_t i = 0; i < params.size() && i < values_.size(); ++i)
                if (params[i].name == c.parameter && params[i].type == AnimatorParameterType::Trigger) values_[i].b = false;
        }
        Enter(static_cast<int>(dest - controller_->states().data()), t.offset);
        return true;
    };
    for (const AnimatorStateTransition& t : controller_->anyStateTransitions()) {
        // Without this, an any-state transition on a bool that stays true would restart its own
        // state every step.
        if (!t.canTransitionToSelf && t.destination == s.name) continue;
        if (Ready(t, prevNormalized, normalized, s.loop()) && fire(t)) return true;
    }
    for (const AnimatorStateTransition& t : s.transitions)
        if (Ready(t, prevNormalized, normalized, s.loop()) && fire(t)) return true;
    return false;
}

void Animator::Deliver(const AnimationEvent& event) {
    // Receivers may add or remove components; walk a snapshot of handles.
    std::vector<Handle<Component>> receivers;
    for (const auto& c : object().components()) receivers.emplace_back(c.get());
    bool received = false;
    // Saved and restored rather than cleared, because a receiver may cause another delivery, after
    // which CurrentEvent() must show the outer event again.
    const AnimationEvent* outer = currentEvent;
    currentEvent = &event;
    for (const Handle<Component>& h : receivers) {
        Component* c = h.Get();
        if (!c || c->IsDestroying()) continue;
        if (const std::function<void()>* action = c->FindInvokable(event.functionName)) {
            received = true;
            (*action)();
        }
    }
    currentEvent = outer;
    if (!received) Warn("event:" + event.functionName, "event '" + event.functionName + "' has no receiver on " + name());
}

void Animator::FireEvents(const AnimationClip& clip, float from, float to, bool inclusiveStart) {
    // The start is left out and the end included, so two successive steps never fire an event on
    // their shared boundary twice. A freshly entered state includes its start, even in a step of
    // zero length. Playing backwards fires nothing.
    if (to < from || (to == from && !inclusiveStart)) return;
    const unsigned serial = playSerial_;
    const float length = clip.length();
    // A receiver may add events to this clip, so the events are walked in a copy; it is taken at
    // the first delivery, before any receiver has run, as most steps cross no event at all.
    const std::vector<AnimationEvent>* events = &clip.events();
    std::vector<AnimationEvent> copy;
    auto crossed = [&](float t) { return (inclusiveStart ? t >= from : t > from) && t <= to; };
    // Delivers event i of the list; false when a receiver switched states.
    auto deliver = [&](size_t i) {
        // The copy equals the list it replaces, so index i stays valid; events added by receivers
        // are first seen in a later step.
        if (events != &copy) {
            copy = clip.events();
            events = &copy;
        }
        Deliver((*events)[i]);
        return serial == playSerial_;
    };
    if (!clip.loop()) {
        for (size_t i = 0; i < events->size(); ++i) {
            if (!crossed((*events)[i].time)) continue;
            if (!deliver(i)) return;
        }
        return;
    }
    // With a 2 s clip and a step from 3.9 to 4.3, the walk begins at pass 1 (base 2), where an
    // event at 1.95 lands on 3.95 and fires. Pass 2 (base 4) fires one at 0.1 as 4.1, and base 6
    // ends the walk.
    const float firstPass = std::floor(from / length);
    for (int k = 0; k < kMaxLoopsPerStep; ++k) {
        const float base = (firstPass + static_cast<float>(k)) * length;
        if (base > to) break;
        for (size_t i = 0; i < events->size(); ++i) {
            if (!crossed(base + (*events)[i].time)) continue;
            if (!deliver(i)) return;
        }
    }
}

void Animator::Step(float deltaSeconds) {
    if (!controller_ || current_ < 0) return;
    const AnimatorState& s = controller_->states()[current_];
    float rate = s.speed * speed;
    // A missing parameter reads as 0, which holds the clock still.
    if (!s.speedParameter.empty()) rate *= GetFloat(s.speedParameter);
    const float length = s.length();
    const float from = time_;
    time_ += deltaSeconds * rate;
    const bool inclusive = fresh_;
    // Cleared before the events run: a receiver that calls Play sets it again for the new state,
    // and clearing it later would lose that.
    fresh_ = false;
    const unsigned serial = playSerial_;
    if (s.motion) FireEvents(*s.motion, from, time_, inclusive);
    // Events come first, so those crossed in the step that leaves a state still fire. If a
    // receiver switched states, from and time_ no longer belong to one state, so transitions wait
    // for the next step.
    if (serial == playSerial_) TryTransitions(from / length, time_ / length);

    // Looked up again because the state may have changed, so a new state shows its first pose in
    // this same step.
    const AnimatorState& now = controller_->states()[current_];
    if (!now.motion) return;
    const float clipLength = now.motion->length();
    // time_ itself keeps growing; only the sample time is wrapped or held at the clip's ends.
    const float sampleTime = now.loop() ? Mathf::Repeat(time_, clipLength) : std::clamp(time_, 0.0f, clipLength);
    now.motion->SampleAnimation(transform(), sampleTime);
}

}  // namespace engine
