/*
 * Runs value tweens and sequences from one shared list that a World late hook advances each frame.
 * Creation functions register a TweenCore there, and Tween handles share it and change its
 * settings. UpdateAll moves each top-level clock, turns it into time after the delay and calls
 * GotoTime, which maps that time to a loop and an eased fraction, then applies the value or plays
 * the sequence's timeline. Sequences drive their nested tweens through ApplyChild, so the manager
 * skips those and drops them from its list. Ending a tween clears its active flag, and the next
 * UpdateAll removes the entry.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/Time.h"
#include "engine/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenCore.h"

namespace engine {

namespace {

struct Manager {
    std::vector<std::shared_ptr<TweenCore>> tweens;
    int hook = -1;
    int listener = -1;
};

Manager& M() {
    static Manager m;
    return m;
}

void Tick() { Tween::UpdateAll(Time::deltaTime(), Time::unscaledDeltaTime()); }

// Called by each registration, but a non-negative listener id shows that the setup is done. The
// listener stays in place over resets, so it hooks Tick again itself after emptying the list.
void EnsureHook() {
    Manager& m = M();
    if (m.listener >= 0) return;
    m.listener = World::AddResetListener([] {
        M().tweens.clear();
        M().hook = World::AddLateHook(Tick);
    });
    m.hook = World::AddLateHook(Tick);
}

std::shared_ptr<TweenCore> Register(std::shared_ptr<TweenCore> core) {
    EnsureHook();
    M().tweens.push_back(core);
    return core;
}

int EffectiveLoops(const TweenCore& c) { return c.loops < 0 ? -1 : std::max(1, c.loops); }

/// Applies a nested tween at its own time; a nested tween whose target is gone just stops.
void ApplyChild(TweenCore& child, float t) {
    // A child that was killed or lost its target stays in the sequence's items, so it must be
    // skipped here on later steps.
    if (!child.active) return;
    const float full = child.FullDuration();
    // During the child's delay this clamps to 0, which holds it at its start value. With a delay
    // of 0.5 and a duration of 1, t = 0.2 gives 0, t = 1 gives 0.5 and t = 3 gives 1.
    const float ct = std::clamp(t - child.delay, 0.0f, full);
    if (!child.GotoTime(ct)) {
        child.active = false;
        return;
    }
    if (child.onUpdate) child.onUpdate();
    if (ct >= full && !child.completeFired) {
        child.completeFired = true;
        if (child.onComplete) child.onComplete();
    } else if (ct < full) {
        // Moving back before the end arms onComplete again, so it fires once more when a looping
        // sequence replays the child.
        child.completeFired = false;
    }
}

/// Runs a sequence's timeline from `from` to `to` (seconds within one loop).
void RunTimeline(TweenCore& seq, float from, float to) {
    // The interval excludes `from` and includes `to`, so adjoining steps fire a callback once:
    // with steps 0 to 0.5 to 1, one at 0.5 runs in the first step only.
    const bool forward = to >= from;
    const auto visit = [&](TweenCore::Item& item) {
        if (item.callback) {
            const bool crossed = forward ? item.at > from && item.at <= to : item.at < from && item.at >= to;
            if (crossed) item.callback();
            return;
        }
        if (!item.tween) return;
        // Reached, or just moved back before its start: a nested tween that is still ahead
        // must not overwrite the ones before it.
        if (to >= item.at || (item.tween->started && from > item.at)) ApplyChild(*item.tween, to - item.at);
    };
    // Items run in insertion order going forward and in reverse going back, so when several
    // children drive the same value, the earlier item writes last on the way back.
    if (forward)
        for (size_t i = 0; i < seq.items.size(); ++i) visit(seq.items[i]);
    else
        for (size_t i = seq.items.size(); i-- > 0;) visit(seq.items[i]);
}

}  // namespace

float TweenCore::FullDuration() const {
    const int loopsEff = EffectiveLoops(*this);
    if (loopsEff < 0) return std::numeric_limits<float>::infinity();
    return duration * static_cast<float>(loopsEff);
}

// Works from an absolute time, so a value tween may jump to any point. A sequence also needs
// lastLoop and lastLocal from the previous call to know which callbacks it has crossed.
bool TweenCore::GotoTime(float t) {
    if (hasTarget && !target.Get()) return false;
    const bool firstStart = !started;
    // Start values are captured once. If startup fails, started stays false and the caller ends
    // the tween.
    if (!started) {
        if (startup && !startup()) return false;
    }
    const int loopsEff = EffectiveLoops(*this);
    int loop = 0;
    float local = 0.0f;
    // Without a length there is nothing to divide by, so the tween goes straight to the end of its
    // last loop.
    if (duration <= 0.0f) {
        loop = loopsEff < 0 ? 0 : loopsEff - 1;
    } else {
        loop = static_cast<int>(std::floor(t / duration));
        local = t - static_cast<float>(loop) * duration;
        // The exact end would otherwise count as the start of one loop too many: with duration 2
        // and 3 loops, t = 6 gives loop 3, which becomes loop 2 with local 2.
        if (loopsEff >= 0 && loop >= loopsEff) {
            loop = loopsEff - 1;
            local = duration;
        }
    }
    float p = duration > 0.0f ? local / duration : 1.0f;
    // The fraction is flipped before easing, so the way back retraces the same curve. Two Yoyo
    // loops therefore end on the start value.
    const bool backwards = loopType == LoopType::Yoyo && (loop % 2 == 1);
    if (backwards) p = 1.0f - p;
    const float eased = EaseEvaluate(ease, p);
    if (!isSequence) {
        started = true;
        // Only Incremental passes the loop index on; the other types get 0, so each of their loops
        // covers the same range.
        if (apply && !apply(eased, loopType == LoopType::Incremental ? loop : 0)) return false;
    } else {
        // The sequence's ease bends its playhead, on top of the ease each nested tween has.
        const float seqT = eased * duration;
        // RunTimeline leaves out the point it starts from, so callbacks at exactly 0 need this
        // separate pass.
        const auto fireAtZero = [this] {
            for (auto& item : items)
                if (item.callback && item.at == 0.0f) item.callback();
        };
        // A step from 0 to 0 captures and applies the children placed at 0 before any callback at
        // 0 runs.
        if (firstStart) {
            RunTimeline(*this, 0.0f, 0.0f);
            fireAtZero();
            started = true;
            lastLoop = 0;
            lastLocal = 0.0f;
        }
        // Plays the old loop to its end first, so callbacks near the end are not lost when a frame
        // steps over it. A jump across several loops does not replay the ones in between.
        if (loop != lastLoop) {
            const bool lastBackwards = loopType == LoopType::Yoyo && (lastLoop % 2 == 1);
            RunTimeline(*this, lastLocal, lastBackwards ? 0.0f : duration);
            if (loopType != LoopType::Yoyo) {
                // Restart: rewind the nested tweens (last first) without running callbacks.
                for (size_t i = items.size(); i-- > 0;)
                    if (items[i].tween && items[i].tween->started) ApplyChild(*items[i].tween, 0.0f - items[i].at);
                lastLocal = 0.0f;
                fireAtZero();
            } else {
                // The new loop starts at the end where the last one turned. Since RunTimeline
                // excludes its start point, a callback right at the turn does not fire twice.
                lastLocal = backwards ? duration : 0.0f;
            }
        }
        RunTimeline(*this, lastLocal, seqT);
        lastLocal = seqT;
    }
    lastLoop = loop;
    return true;
}

// --- Tween handle -------------------------------------------------------------------------

Tween& Tween::SetEase(Ease ease) {
    if (core_) core_->ease = ease;
    return *this;
}
Tween& Tween::SetLoops(int count, LoopType type) {
    if (core_) {
        core_->loops = count < 0 ? -1 : std::max(1, count);
        core_->loopType = type;
    }
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (core_) core_->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetUpdate(bool realTime) {
    if (core_) core_->realTime = realTime;
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (core_) core_->onComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (core_) core_->onStepComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (core_) core_->onUpdate = std::move(callback);
    return *this;
}
Tween& Tween::SetTarget(const Ref* target) {
    // hasTarget tells a tween that never had a target from one whose target has been destroyed;
    // only the second is ended by GotoTime.
    if (core_) {
        core_->target = target;
        core_->hasTarget = target != nullptr;
    }
    return *this;
}
Tween& Tween::Pause() {
    if (core_) core_->paused = true;
    return *this;
}
Tween& Tween::Play() {
    if (core_) core_->paused = false;
    return *this;
}

// Without complete this only clears the flag: no callback runs, and the list entry remains until
// UpdateAll erases it.
void Tween::Kill(bool complete) {
    if (!core_ || !core_->active) return;
    if (complete) {
        Complete();
        return;
    }
    core_->active = false;
}

void Tween::Complete() {
    if (!core_ || !core_->active) return;
    TweenCore& c = *core_;
    // FullDuration() is infinite for endless tweens, so the time comes from the current loop.
    // lastLoop is -1 before the first advance, and max() turns that into loop 0.
    const float end = c.loops < 0 ? c.duration * static_cast<float>(std::max(0, c.lastLoop) + 1) : c.FullDuration();
    // Cleared before any callback runs, so a Kill() or Complete() called from inside one returns
    // at once.
    c.active = false;
    if (!c.GotoTime(end)) return;
    c.completeFired = true;
    if (c.onComplete) c.onComplete();
}

bool Tween::IsActive() const { return core_ && core_->active; }
bool Tween::IsPlaying() const { return IsActive() && !core_->paused; }
float Tween::Duration() const { return core_ ? core_->duration : 0.0f; }
// Only UpdateAll moves clock, and it skips nested tweens, so this does not follow a child's
// progress inside its sequence.
float Tween::Elapsed() const { return core_ ? std::max(0.0f, core_->clock - core_->delay) : 0.0f; }
int Tween::CompletedLoops() const {
    if (!core_ || core_->duration <= 0.0f) return core_ && core_->completeFired ? 1 : 0;
    int done = static_cast<int>(std::floor(Elapsed() / core_->duration));
    // The clock keeps the last frame's overshoot. With duration 0.5, one loop and 1.2 seconds
    // elapsed, the division gives 2 and the cap gives 1.
    if (core_->loops >= 0) done = std::min(done, core_->loops);
    return done;
}

// --- Creation -----------------------------------------------------------------------------

namespace {

template <class T>
T Blend(const T& start, const T& change, float f) {
    return start + change * f;
}
// Blends each channel, alpha included, without clamping; f goes above 1 in later Incremental
// loops.
template <>
Color Blend<Color>(const Color& s, const Color& c, float f) {
    return {s.r + c.r * f, s.g + c.g * f, s.b + c.b * f, s.a + c.a * f};
}
template <class T>
T Diff(const T& a, const T& b) {
    return a - b;
}
template <>
Color Diff<Color>(const Color& a, const Color& b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}

// Stores the start and the change rather than the end, so Incremental loops can go on past it.
// From 10 to 15 the change is 5, and loop 2 at eased 0.5 gives 10 + 5 * 2.5 = 22.5.
template <class T>
Tween MakeValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    auto core = std::make_shared<TweenCore>();
    core->duration = std::max(0.0f, duration);
    struct State {
        T start{}, change{};
    };
    // Shared because startup writes the values and apply reads them in a separate closure.
    auto state = std::make_shared<State>();
    core->startup = [state, getter, end] {
        if (!getter) return false;
        state->start = getter();
        state->change = Diff(end, state->start);
        return true;
    };
    core->apply = [state, setter](float eased, int loop) {
        if (!setter) return false;
        setter(Blend(state->start, state->change, eased + static_cast<float>(loop)));
        return true;
    };
    return Tween(Register(core));
}

}  // namespace

Tween Tween::To(std::function<float()> g, std::function<void(float)> s, float end, float d) {
    return MakeValueTween<float>(std::move(g), std::move(s), end, d);
}
Tween Tween::To(std::function<Vector2()> g, std::function<void(Vector2)> s, Vector2 end, float d) {
    return MakeValueTween<Vector2>(std::move(g), std::move(s), end, d);
}
Tween Tween::To(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 end, float d) {
    return MakeValueTween<Vector3>(std::move(g), std::move(s), end, d);
}
Tween Tween::To(std::function<Color()> g, std::function<void(Color)> s, Color end, float d) {
    return MakeValueTween<Color>(std::move(g), std::move(s), end, d);
}

// Either function may be empty: GotoTime skips a missing one and the tween still runs its time and
// callbacks.
Tween Tween::Custom(std::function<bool()> onStart, std::function<bool(float, int)> onProgress, float duration) {
    auto core = std::make_shared<TweenCore>();
    core->duration = std::max(0.0f, duration);
    core->startup = std::move(onStart);
    core->apply = std::move(onProgress);
    return Tween(Register(core));
}

// --- Manager ------------------------------------------------------------------------------

int Tween::KillByTarget(const Ref* target, bool complete) {
    if (!target) return 0;
    const Handle<Ref> h(target);
    int n = 0;
    // Works on a copy because completing a tween runs user callbacks, which may register new
    // tweens and reallocate the manager's list.
    const auto list = M().tweens;
    for (const auto& c : list) {
        if (!c->active || c->nested || !c->hasTarget || !(c->target == h)) continue;
        Tween(c).Kill(complete);
        ++n;
    }
    return n;
}

void Tween::KillAll() {
    // The flag matters as well as the clearing: handles elsewhere then report inactive, and an
    // UpdateAll pass in progress skips these tweens in its own copy.
    for (auto& c : M().tweens) c->active = false;
    M().tweens.clear();
}

int Tween::ActiveCount() {
    int n = 0;
    for (const auto& c : M().tweens)
        if (c->active && !c->nested) ++n;
    return n;
}

void Tween::UpdateAll(float gameDelta, float realDelta) {
    // The copy keeps each core alive and the loop valid while callbacks create or kill tweens.
    // Tweens registered by a callback wait for the next call.
    const auto list = M().tweens;
    for (const auto& core : list) {
        TweenCore& c = *core;
        if (!c.active || c.nested || c.paused) continue;
        c.clock += c.realTime ? realDelta : gameDelta;
        if (c.clock < c.delay) continue;
        const float full = c.FullDuration();
        // Time beyond the delay is kept: a delay of 0.5 and a clock of 0.6 start the tween at 0.1.
        float t = c.clock - c.delay;
        const bool done = t >= full;
        if (done) t = full;
        const int before = c.duration > 0.0f ? static_cast<int>(std::floor((t - (c.realTime ? realDelta : gameDelta)) / c.duration)) : 0;
        if (!c.GotoTime(t)) {
            c.active = false;
            continue;
        }
        if (c.onUpdate) c.onUpdate();
        // One long frame can end several loops: with duration 0.5, going from 0.4 to 1.1 gives
        // before 0 and after 2, so the step callback runs twice. A zero duration counts as one
        // loop.
        const int after = c.duration > 0.0f ? static_cast<int>(std::floor(t / c.duration)) : 1;
        if (c.onStepComplete && c.active)
            for (int i = std::max(0, before); i < after && (c.loops < 0 || i < c.loops); ++i) c.onStepComplete();
        // Checked again because onUpdate or onStepComplete may have killed the tween, and then
        // onComplete must not run.
        if (done && c.active) {
            c.active = false;
            c.completeFired = true;
            if (c.onComplete) c.onComplete();
        }
    }
    // Nested tweens can go too, since their sequence's items hold them.
    std::erase_if(M().tweens, [](const auto& c) { return !c->active || c->nested; });
}

// --- Sequence -----------------------------------------------------------------------------

Sequence Sequence::Create() {
    auto core = std::make_shared<TweenCore>();
    core->isSequence = true;
    // Replaces the default ease so that the playhead moves evenly.
    core->ease = Ease::Linear;
    Sequence s;
    s.core_ = Register(core);
    return s;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    auto child = tween.core();
    // A refused tween leaves the sequence unchanged. One that has started is refused because its
    // start value is already captured.
    if (!core_ || !child || child == core_ || child->started) return *this;
    child->nested = true;
    atSeconds = std::max(0.0f, atSeconds);
    core_->items.push_back({atSeconds, child, {}});
    const float full = child->FullDuration();
    // The child's delay and loops are read now, so later changes to them do not lengthen the
    // sequence. Inserted at 1.5 with delay 0.25 and duration 1, it extends a length of 2 to 2.75.
    // An endless child adds only its start and delay, which keeps the length finite.
    core_->duration = std::max(core_->duration, atSeconds + child->delay + (std::isfinite(full) ? full : 0.0f));
    lastStart_ = atSeconds;
    return *this;
}

Sequence& Sequence::Append(Tween tween) { return Insert(core_ ? core_->duration : 0.0f, std::move(tween)); }

// Starts together with the tween inserted last: after appending 1 second and then 2 seconds, a
// joined tween starts at 1.
Sequence& Sequence::Join(Tween tween) { return Insert(lastStart_, std::move(tween)); }

Sequence& Sequence::AppendInterval(float seconds) {
    if (core_) core_->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (!core_) return *this;
    seconds = std::max(0.0f, seconds);
    for (auto& item : core_->items) item.at += seconds;
    core_->duration += seconds;
    // Shifted with the items, so a following Join() still lines up with the same tween.
    lastStart_ += seconds;
    return *this;
}

// Leaves lastStart_ alone, so Join() after a callback still refers to the last tween. The length
// grows if needed so that the playhead reaches the callback.
Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (core_) {
        atSeconds = std::max(0.0f, atSeconds);
        core_->items.push_back({atSeconds, nullptr, std::move(callback)});
        core_->duration = std::max(core_->duration, atSeconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(core_ ? core_->duration : 0.0f, std::move(callback));
}

}  // namespace engine
