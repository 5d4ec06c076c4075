/*
 * Drives the game loop over one shared state. A frame advances the clock, starts new components,
 * runs the fixed steps that are due, then updates, delayed calls, waiting routines and late
 * updates, then deletes what was marked for destruction and last applies a pending scene load.
 * Destruction and loads requested by component code are queued in that state and carried out at
 * these fixed points, so the walks can hold plain pointers. Counters of open calls and batches,
 * with a flag for the frame itself, tell when a nested frame or reset must be refused and an
 * immediate load put off.
 */
#include "engine/World.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/WorldInternal.h"

namespace engine {
namespace detail {

// Built on first use, so it is ready for code that runs during static initialisation. World::Reset
// assigns a fresh value into the same object, so references to the state stay valid across a
// reset.
WorldState& State() {
    static WorldState state;
    return state;
}

// The Start pass keeps just the highest serial it had to skip. If it skipped 5 and 9 it stores 9,
// and an unstarted component with a serial up to 9 answers true.
bool StartLookedAt(const Component* c) {
    return !Life(c).started && Life(c).serial <= State().unstartedLookedSerial;
}

// The depth nests, so an inner call that returns leaves Busy true for the outer one.
CallScope::CallScope() { ++State().callDepth; }
CallScope::~CallScope() { --State().callDepth; }

BuildBatch::BuildBatch() { ++State().batchDepth; }

BuildBatch::~BuildBatch() {
    WorldState& s = State();
    // Batches nest, and the outermost one delivers for them all.
    if (--s.batchDepth > 0) return;
    // Deliver in the order the components were added. Components added by these calls (outside
    // any batch now) wake at once; a template instantiated by one wakes its own tree first.
    std::vector<Handle<Component>> pending;
    // Taking the list first lets a batch opened by one of these calls collect and deliver its own
    // components without meeting this one's again.
    pending.swap(s.pendingAwake);
    for (size_t i = 0; i < pending.size(); ++i) {
        Component* c = pending[i].Get();
        // An earlier call may have deleted, removed, woken or deactivated this component. One on
        // an inactive object is dropped from the list here, not queued again.
        if (!c || Life(c).removed || Life(c).awoken || !c->object().activeInHierarchy()) continue;
        ComponentAccess::Awake(*c);
        // Asked again because Awake may have disabled or removed the component, deactivated its
        // object or already had it enabled; enabledCalled prevents a second enable call.
        if (Life(c).enabled && !Life(c).removed && c->object().activeInHierarchy() && !Life(c).enabledCalled) {
            ComponentAccess::Enable(*c);
        }
    }
}

namespace {

void FinishRoutine(RoutineEntry& e);

// Runs a routine to its next suspension. The entry lives on the heap, so the reference holds even
// when the routine starts another one and the list of routines moves.
void ResumeRoutine(RoutineEntry& e) {
    if (e.done || !e.coro) return;
    // A coroutine must not be destroyed while it executes. With this flag set, a stop only leaves
    // a request, which is honoured below once control is back.
    e.running = true;
    {
        CallScope scope;
        e.coro.resume();
    }
    e.running = false;
    if (e.stopRequested || e.coro.done()) FinishRoutine(e);
}

void FinishRoutine(RoutineEntry& e) {
    if (e.done) return;
    // Set before the frame is destroyed and the waiters wake, so a nested stop or finish of the
    // same routine returns at once.
    e.done = true;
    if (e.coro) {
        // Destroying the suspended coroutine runs the destructors of its locals, also when it was
        // stopped halfway.
        e.coro.destroy();
        e.coro = {};
    }
    // Wake whoever waits on this routine now, as a nested wait ends in the same frame.
    WorldState& s = State();
    // The size is read anew each turn, since a woken routine may start others. Waking can chain:
    // if A waits on B and B on C, the end of C resumes B, and if B then ends, A resumes too. A
    // stopped routine wakes its waiters just like one that ran to its end.
    for (size_t i = 0; i < s.routines.size(); ++i) {
        RoutineEntry& w = *s.routines[i];
        if (w.done || w.running || !w.coro) continue;
        const RoutineWait& wait = w.coro.promise().wait;
        if (wait.kind == RoutineWait::Kind::Routine && wait.routineId == e.id) ResumeRoutine(w);
    }
}

// The enabled flag is left out on purpose of this test: routines go on while their component is
// disabled, but not on an inactive object.
bool OwnerCanRun(const RoutineEntry& e) {
    Component* c = e.owner.Get();
    return c && !Life(c).removed && !c->object().IsDestroying() && c->object().activeInHierarchy();
}

/// Resumes every routine present at the start of the phase whose wait is over.
template <class Ready>
void ResumeWhere(Ready ready) {
    WorldState& s = State();
    // Routines started during the phase lie beyond this count and wait for a later phase. Finished
    // entries are marked but not erased here, which keeps the indices right.
    size_t count = s.routines.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry* e = s.routines[i].get();
        if (e->done || e->running || !e->coro) continue;
        if (!OwnerCanRun(*e)) {
            // An owner on an inactive object ends its routine for good; activating the object
            // again does not bring it back.
            FinishRoutine(*e);
            continue;
        }
        if (ready(e->coro.promise().wait)) ResumeRoutine(*e);
    }
}

// Runs at the end of a flush, when no phase is indexing the list. A handle to an erased routine
// stays usable: IsRunning finds no entry and answers false.
void CompactRoutines() {
    auto& r = State().routines;
    r.erase(std::remove_if(r.begin(), r.end(), [](const std::unique_ptr<RoutineEntry>& e) { return e->done; }),
            r.end());
}

void RunInvokes() {
    WorldState& s = State();
    size_t count = s.invokes.size();
    for (size_t i = 0; i < count; ++i) {
        // Copy out: a call may add invokes and move the vector.
        InvokeEntry entry = s.invokes[i];
        // A call waits at least until the frame after the one that asked for it: with zero delay,
        // requested in the Update of frame 7, it runs in frame 8.
        if (entry.cancelled || entry.frame >= s.clock.frameCount || s.clock.time < entry.due) continue;
        Component* owner = entry.owner.Get();
        // Only a removed or deleted owner cancels the call; on a disabled component or an inactive
        // object it still runs.
        if (!owner || Life(owner).removed) {
            s.invokes[i].cancelled = true;
            continue;
        }
        // Updated before the action runs, so a CancelInvoke inside the action sticks and a one-off
        // no longer counts as pending. The period is added to the due time, not to the present,
        // which keeps the rhythm: due at 1.0 with a period of 0.1 and run at 1.35, it is next due
        // at 1.1 and catches up by one call a frame.
        if (entry.repeat > 0.0)
            s.invokes[i].due += entry.repeat;
        else
            s.invokes[i].cancelled = true;
        if (const auto* action = owner->FindInvokable(entry.name)) {
            auto copy = *action;  // the action may unregister itself
            copy();
        }
    }
    auto& v = s.invokes;
    v.erase(std::remove_if(v.begin(), v.end(), [](const InvokeEntry& e) { return e.cancelled; }), v.end());
}

/// Membership in a sorted list of a few pointers, for walks over long lists that drop those few:
/// a 1024-bit filter of the members' addresses turns nearly every other pointer away without a
/// search or a look at what it points to. Borrows the list, which must outlive it unchanged.
template <class T>
class SortedPointerSet {
public:
    explicit SortedPointerSet(const std::vector<T*>& sorted) : sorted_(sorted) {
        for (const T* p : sorted_) bits_[Slot(p) / 64] |= uint64_t{1} << (Slot(p) % 64);
    }
    bool Contains(const T* p) const {
        // A clear bit proves that the pointer is no member. A set bit may belong to another
        // address with the same slot, so the search decides.
        if (!(bits_[Slot(p) / 64] & (uint64_t{1} << (Slot(p) % 64)))) return false;
        return std::binary_search(sorted_.begin(), sorted_.end(), p);
    }

private:
    static size_t Slot(const T* p) {
        // The shift leaves the top 10 bits of the product, a slot from 0 to 1023. Slot 130 is bit
        // 2 of word 2.
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(p) * 0x9E3779B97F4A7C15ull) >> 54);
    }
    const std::vector<T*>& sorted_;
    uint64_t bits_[16] = {};
};

// Lists a parent before its children. If both an object and its descendant are requested, the
// descendant comes out twice, so the caller has to remove duplicates.
void CollectSubtree(Object* o, std::vector<Object*>& out) {
    out.push_back(o);
    for (Transform* child : o->transform().children()) CollectSubtree(&child->object(), out);
}

FrameTimings& LastTimings() {
    static FrameTimings timings;
    return timings;
}

int MaxStepsPerFrame(const WorldSettings& settings) {
    // Written as a negation so that a NaN step length ends here too.
    if (!(settings.fixedDeltaTime > 0.0f)) return 1;
    // The small addend keeps a quotient that rounding left just under a whole number from losing a
    // step: 0.1 / 0.02 has to give 5 even if it comes out slightly lower. A maximum shorter than
    // one step still allows one.
    return std::max(1, static_cast<int>(std::floor(settings.maximumDeltaTime / settings.fixedDeltaTime + 1e-4f)));
}

/// Component::isActiveAndEnabled, spelled out here so the frame's walks over every component
/// they may call stay inline.
inline bool ActiveAndEnabled(const Component* c) {
    const auto& life = Life(c);
    return life.enabled && !life.removed && !life.object->IsDestroying() && life.object->activeInHierarchy();
}

/// Whether the frame walk calls `c` now: started, and active and enabled.
inline bool Calls(const Component* c) { return Life(c).started && ActiveAndEnabled(c); }

/// Calls `call` on each of the first `callers.size()` (as the walk begins) that Calls() admits, in
/// list order; the list may grow under the walk. The components and their objects lie apart on
/// the heap, so while one runs the walk asks for the memory the next ones' checks will read.
template <class Call>
inline void WalkCallers(const std::vector<Component*>& callers, Call call) {
    const size_t count = callers.size();
    for (size_t i = 0; i < count; ++i) {
        // The order matters: the object pointer read on the next line lies in the life data that
        // the previous turn asked for, so it should have arrived by then.
        if (i + 2 < count) __builtin_prefetch(&Life(callers[i + 2]));
        if (i + 1 < count) ObjectAccess::PrefetchActivity(*Life(callers[i + 1]).object);
        Component* c = callers[i];
        // Tested right before the call, so a component that an earlier one in this walk disabled
        // or removed is skipped.
        if (Calls(c)) call(c);
    }
}

void RunHooks(const std::vector<HookEntry>& hooks) {
    // Copy: a hook may add or remove hooks.
    std::vector<HookEntry> copy = hooks;
    // A hook removed by an earlier one in this run is still called this once, and an added one
    // waits for the next run.
    for (auto& h : copy) h.fn();
}

}  // namespace

void StopRoutinesOf(const Component* owner) {
    for (auto& e : State().routines) {
        if (e->done || e->owner.Get() != owner) continue;
        // A running routine cannot be destroyed under its own feet; it is marked and ends when it
        // next suspends.
        if (e->running)
            e->stopRequested = true;
        else
            FinishRoutine(*e);
    }
}

/// Deletes objects and components whose destruction was requested, children first handled
/// with their parents. OnDisable and OnDestroy run before anything is deleted.
void FlushDestroyed() {
    WorldState& s = State();
    // Keeps Busy true for the OnDisable and OnDestroy calls, so a reset or an immediate load
    // requested by them cannot run inside this flush.
    CallScope scope;
    // Delayed destroys that are due join the list.
    for (auto& [h, due] : s.delayedDestroys) {
        // A due handle moves to the destroy list and is emptied. The erase below then drops it
        // together with handles whose object is already gone.
        if (h && s.clock.time >= due) {
            s.destroyObjects.push_back(h);
            h.Reset();
        }
    }
    std::erase_if(s.delayedDestroys, [](const auto& p) { return !p.first; });

    // OnDisable and OnDestroy may request further destruction. It lands in the lists just emptied
    // and is handled in the next round; what is left after eight rounds stays queued for the next
    // flush.
    for (int round = 0; round < 8 && (!s.destroyObjects.empty() || !s.destroyComponents.empty()); ++round) {
        std::vector<Handle<Object>> objects;
        objects.swap(s.destroyObjects);
        std::vector<Handle<Component>> comps;
        comps.swap(s.destroyComponents);

        std::vector<Object*> doomed;
        for (auto& h : objects)
            if (Object* o = h.Get()) CollectSubtree(o, doomed);
        // Sorted for the binary search in the set, and made unique because an object can be
        // requested twice or lie below another requested one.
        std::sort(doomed.begin(), doomed.end());
        doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
        const SortedPointerSet<Object> doomedSet(doomed);

        std::vector<Component*> dying;
        // A component can get here through its object and also by its own request, so this list
        // needs the same sorting and removal of duplicates.
        for (Object* o : doomed)
            for (auto& c : o->components()) dying.push_back(c.get());
        for (auto& h : comps)
            if (Component* c = h.Get()) dying.push_back(c);
        std::sort(dying.begin(), dying.end());
        dying.erase(std::unique(dying.begin(), dying.end()), dying.end());
        const SortedPointerSet<Component> dyingSet(dying);
        // Calls in creation order, as everything else.
        std::vector<Component*> ordered;
        // With the component list sorted by serial, sorting the few dying ones gives the same
        // order as the list without walking it. Otherwise the whole list is filtered.
        if (s.componentsBySerial) {
            ordered = dying;
            std::sort(ordered.begin(), ordered.end(),
                      [](const Component* a, const Component* b) { return Life(a).serial < Life(b).serial; });
        } else {
            for (Component* c : s.components)
                if (dyingSet.Contains(c)) ordered.push_back(c);
        }

        for (Component* c : ordered) {
            Handle<Component> alive(c);
            // The disable call pairs with an earlier enable call, and OnDestroy goes to components
            // that were woken, so one that never woke leaves silently.
            if (Life(c).enabledCalled) {
                ComponentAccess::Disable(*c);
            }
            if (alive && Life(c).awoken) {
                CallScope call;
                c->OnDestroy();
            }
        }
        // After the calls, so that a routine started by one of them ends too, and before the
        // deletion, so that the locals of a routine are destroyed while its owner still exists.
        for (Component* c : ordered) StopRoutinesOf(c);
        // `ordered` is a subsequence of `components` in the same order (the calls above may only
        // have appended to it): one merge drops them.
        size_t next = 0;
        // Both lists are walked once. With A B C D listed and B D dying, `next` moves on at B and
        // at D. This relies on equal order: a dying component out of place would stay listed after
        // its deletion.
        std::erase_if(s.components, [&](const Component* c) {
            if (next == ordered.size() || c != ordered[next]) return false;
            ++next;
            return true;
        });
        // The frame walk's lists hold a dying component only when it has not started, or defines
        // the list's call; a round that dies without one leaves the list alone.
        auto deleted = [&dyingSet](const Component* c) { return dyingSet.Contains(c); };
        uint8_t framesHit = 0;
        bool unstartedHit = false;
        for (const Component* c : ordered) {
            // Bit k stands for list k: 0 for FixedUpdate, 1 for Update, 2 for LateUpdate. A sum of
            // 5 has the first and third lists swept below.
            framesHit |= Life(c).frameCalls;
            unstartedHit = unstartedHit || !Life(c).started;
        }
        // What the Start pass found unable to start stays so: only the deleted leave that count.
        const size_t looked = std::min(s.unstartedLooked, s.unstarted.size());
        s.unstartedLooked = looked;
        if (unstartedHit) {
            const auto lookedEnd = s.unstarted.begin() + static_cast<std::ptrdiff_t>(looked);
            // Counted before the erase, while the doomed entries are still there. With A B C D
            // listed, three of them looked at and B and D deleted, the count falls to 2, for A and
            // C.
            s.unstartedLooked -= static_cast<size_t>(std::count_if(s.unstarted.begin(), lookedEnd, deleted));
            std::erase_if(s.unstarted, deleted);
        }
        for (uint8_t k = 0; k < 3; ++k)
            if (framesHit & (1u << k)) std::erase_if(s.frameCallers[k], deleted);
        // Components removed on their own.
        for (Component* c : ordered) {
            // Erasing the owning pointer frees the component, so this follows the clean-up of the
            // lists above that hold plain pointers. Components of doomed objects are freed with
            // their object.
            Object& o = c->object();
            if (doomedSet.Contains(&o)) continue;
            auto& list = const_cast<std::vector<std::unique_ptr<Component>>&>(o.components());
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        // Objects: detach from surviving parents, then delete (children before parents is not
        // needed: the flat list owns them all).
        for (Object* o : doomed) {
            Transform* parent = o->transform().parent();
            // Only the top of a doomed tree can have a surviving parent; detaching it takes it out
            // of that parent's children before it is freed.
            if (parent && !doomedSet.Contains(&parent->object())) o->transform().SetParent(nullptr, false);
        }
        for (Object* o : doomed) {
            // Objects are freed in list order, whichever of parent and child comes first, so no
            // doomed object may still list another when that begins.
            auto& kids = const_cast<std::vector<Transform*>&>(o->transform().children());
            kids.clear();
        }
        if (!doomed.empty())
            std::erase_if(s.objects, [&doomedSet](const std::unique_ptr<Object>& p) { return doomedSet.Contains(p.get()); });
    }
    CompactRoutines();
}

void ApplySceneLoad(const SceneEntry& scene) {
    WorldState& s = State();
    CallScope scope;
    // Roots are enough, as the flush collects their subtrees. Whatever hangs below a persistent
    // root survives with it.
    for (auto& o : s.objects)
        if (!o->transform().parent() && !o->persistent()) s.destroyObjects.push_back(Handle<Object>(o.get()));
    // Cleared before the teardown and the builder run, so a load that one of them requests is kept
    // for a later frame and not wiped.
    s.pendingLoad = {};
    FlushDestroyed();
    // Set between teardown and build: OnDestroy calls still see the old scene, while the builder
    // and the components it wakes see the new one. The id goes up on a reload of the same scene
    // too.
    s.activeScene.buildIndex = scene.buildIndex;
    s.activeScene.name = scene.name;
    s.activeScene.id += 1;
    s.sceneLoads += 1;
    Log::Info("Scene", "loading scene '" + scene.name + "' (" + std::to_string(scene.buildIndex) + ")");
    // Components built here wake when this goes out of scope, once the whole scene stands. It is
    // destroyed before `scope`, so Busy stays true during those calls.
    BuildBatch batch;
    scene.builder();
}

}  // namespace detail

using namespace detail;

namespace {
struct ResetListener {
    int id;
    World::Hook fn;
};
// Kept outside the world state, which Reset replaces whole, so listeners stay registered from one
// reset to the next.
std::vector<ResetListener>& ResetListeners() {
    static std::vector<ResetListener> listeners;
    return listeners;
}
int nextResetListenerId = 1;
}  // namespace

int World::AddResetListener(Hook listener) {
    ResetListeners().push_back({nextResetListenerId, std::move(listener)});
    return nextResetListenerId++;
}

void World::RemoveResetListener(int id) {
    std::erase_if(ResetListeners(), [id](const ResetListener& l) { return l.id == id; });
}

void World::Reset(WorldSettings settings) {
    WorldState& s = State();
    // The assert stops a debug build; where asserts are compiled out, the branch below refuses the
    // call and leaves the world as it was.
    assert(!Busy() && "World::Reset inside a frame or a life-cycle call");
    if (Busy()) {
        Log::Error("World", "Reset asked for inside a frame or a life-cycle call: refused");
        return;
    }
    // Persistent roots go as well, unlike in a scene load. With all objects leaving, the delayed
    // destroys have nothing left to do.
    for (auto& o : s.objects)
        if (!o->transform().parent()) s.destroyObjects.push_back(Handle<Object>(o.get()));
    s.delayedDestroys.clear();
    FlushDestroyed();
    // Routines the flush did not finish are destroyed directly and not through FinishRoutine, so
    // nothing that waits on them is resumed in a world being torn down.
    for (auto& e : s.routines)
        if (e->coro) e->coro.destroy();
    auto scenes = std::move(s.scenes);
    // Clock, hooks, delayed calls and id counters go back to their defaults; the registered scenes
    // alone are carried over. Step and late hooks have to be added again.
    s = WorldState();
    s.scenes = std::move(scenes);
    s.settings = settings;
    // Copied because a listener may add or remove listeners. They run on the new, empty state with
    // its settings in place.
    std::vector<ResetListener> listeners = ResetListeners();
    for (auto& l : listeners) l.fn();
    // What the torn-down objects saved lands too: a reset follows the quit on every way out.
    Files::DrainWrites();
}

bool World::Busy() {
    const WorldState& s = State();
    return s.inFrame || s.callDepth > 0 || s.batchDepth > 0;
}

void World::Frame(float realDeltaSeconds) {
    WorldState& s = State();
    TimeState& t = s.clock;
    assert(!Busy() && "World::Frame inside a frame or a life-cycle call");
    if (Busy()) {
        Log::Error("World", "a frame asked for inside a frame or a life-cycle call: refused");
        return;
    }
    // A negative, NaN or infinite delta becomes 0: the frame still runs and counts, but no clock
    // advances.
    if (!(realDeltaSeconds >= 0.0f) || !std::isfinite(realDeltaSeconds)) realDeltaSeconds = 0.0f;
    const auto frameStart = std::chrono::steady_clock::now();
    FrameTimings timings;
    s.inFrame = true;
    t.frameCount += 1;
    t.unscaledDeltaTime = realDeltaSeconds;
    t.realtime += realDeltaSeconds;
    // The cap applies before the scale: a hitch of 1 s with a maximum of 0.1 and a scale of 2
    // gives 0.2 s of game time, while realtime takes the full second.
    float gameDelta = std::min(realDeltaSeconds, s.settings.maximumDeltaTime) * t.timeScale;
    t.deltaTime = gameDelta;
    t.time += gameDelta;

    // Start of everything added before this frame. The ones the last look found unable to start
    // (inactive, disabled or not yet woken) are looked at again only once something was enabled,
    // woken, switched on or moved since (a switch off starts nothing).
    size_t count = s.unstarted.size();
    // Read before the Start calls, so a change that one of them makes differs from the stamp
    // stored below and brings a full look next frame.
    const uint64_t startable = detail::StartableChanges();
    const size_t from = startable == s.unstartedLookStamp ? std::min(s.unstartedLooked, count) : 0;
    // A look from the beginning finds the highest skipped serial anew; a partial one keeps it,
    // since the entries before `from` are still waiting.
    if (from == 0) s.unstartedLookedSerial = 0;
    size_t started = 0;
    for (size_t i = from; i < count; ++i) {
        Component* c = s.unstarted[i];
        if (Life(c).started) continue;
        if (!Life(c).awoken || !ActiveAndEnabled(c)) {
            s.unstartedLookedSerial = std::max(s.unstartedLookedSerial, Life(c).serial);
            continue;
        }
        // Set before the call, so the component is not started a second time.
        Life(c).started = true;
        ++started;
        c->Start();
    }
    // Only this pass starts components, and it began at `from`: the ones before stay unstarted.
    if (started > 0) {
        const auto first = s.unstarted.begin() + static_cast<std::ptrdiff_t>(from);
        s.unstarted.erase(std::remove_if(first, s.unstarted.end(), [](const Component* c) { return Life(c).started; }),
                          s.unstarted.end());
    }
    // With 5 entries at the beginning and 2 started, the first 3 count as looked at. Entries added
    // during the pass stand behind them and are new next frame.
    s.unstartedLooked = count - started;
    s.unstartedLookStamp = startable;

    // Physics steps that are due, up to the frame's share of game time.
    const double fixed = s.settings.fixedDeltaTime;
    const int maxSteps = MaxStepsPerFrame(s.settings);
    int steps = 0;
    // The tolerance lets a step due exactly now run even when summed rounding puts it a hair
    // later.
    while (t.fixedTime + fixed <= t.time + 1e-9 && steps < maxSteps) {
        t.fixedTime += fixed;
        ++steps;
        t.inFixedStep = true;
        // Inside a step Time::deltaTime gives the step length and Time::time the step's own clock;
        // both return to the frame's values afterwards.
        float savedDelta = t.deltaTime;
        t.deltaTime = static_cast<float>(fixed);
        WalkCallers(s.frameCallers[0], [](Component* c) { c->FixedUpdate(); });
        const auto hooksStart = std::chrono::steady_clock::now();
        RunHooks(s.stepHooks);
        timings.stepHookSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - hooksStart).count();
        ResumeWhere([](const RoutineWait& w) { return w.kind == RoutineWait::Kind::FixedStep; });
        t.deltaTime = savedDelta;
        t.inFixedStep = false;
    }
    if (t.fixedTime + fixed <= t.time + 1e-9) {
        // More was due than one frame may run: drop the game time of the steps left out, so
        // that the clocks the timers read stay with the bodies.
        const double dropped = std::floor((t.time - t.fixedTime) / fixed + 1e-9) * fixed;
        t.time -= dropped;
        t.deltaTime = static_cast<float>(std::max(0.0, static_cast<double>(t.deltaTime) - dropped));
    }

    WalkCallers(s.frameCallers[1], [](Component* c) { c->Update(); });

    RunInvokes();
    // Read after the delayed calls and after any time was dropped, so the waits below are measured
    // on the corrected clock.
    const int64_t frame = t.frameCount;
    const double now = t.time;
    const double real = t.realtime;
    ResumeWhere([&](const RoutineWait& w) {
        // A wait that began in this frame is not over in it, so even a wait of zero seconds lasts
        // until the next frame.
        if (w.frame >= frame) return false;
        switch (w.kind) {
            case RoutineWait::Kind::NextFrame: return true;
            case RoutineWait::Kind::GameSeconds: return now >= w.until;
            case RoutineWait::Kind::RealSeconds: return real >= w.until;
            // Step and end-of-frame waits have their own passes, and a wait on another routine
            // ends in FinishRoutine.
            default: return false;
        }
    });

    WalkCallers(s.frameCallers[2], [](Component* c) { c->LateUpdate(); });
    RunHooks(s.lateHooks);
    // No frame test here: a routine that began this wait earlier in the frame resumes now. One
    // that waits again from here has had its turn and resumes next frame.
    ResumeWhere([](const RoutineWait& w) { return w.kind == RoutineWait::Kind::EndOfFrame; });

    FlushDestroyed();

    s.inFrame = false;  // the walk is over: the load below may free every object
    timings.sceneLoaded = false;
    if (s.pendingLoad.scene) {
        PendingLoad& p = s.pendingLoad;
        // A load without an operation is applied at once. With one, the first frame only raises
        // the progress to 0.9, and activation comes in a later frame, when the caller allows it.
        if (!p.op) {
            ApplySceneLoad(*p.scene);
            timings.sceneLoaded = true;
        } else if (p.op->progress < 0.9f) {
            p.op->progress = 0.9f;
        } else if (p.op->allowSceneActivation) {
            // ApplySceneLoad clears the pending load that `p` refers to, so the operation needs
            // its own reference to be completed afterwards.
            auto op = p.op;
            ApplySceneLoad(*p.scene);
            timings.sceneLoaded = true;
            op->progress = 1.0f;
            op->isDone = true;
        }
    }
    timings.steps = steps;
    timings.frameSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
    LastTimings() = timings;
}

const FrameTimings& World::lastFrameTimings() { return LastTimings(); }

void World::Run(float seconds, float dt) {
    if (dt <= 0.0f) return;
    // Half a step of slack absorbs the rounding of the summed floats: 1 s in steps of 0.1 runs 10
    // frames, not 11.
    for (float elapsed = 0.0f; elapsed + dt * 0.5f < seconds; elapsed += dt) Frame(dt);
}

void World::Pause(bool paused) {
    CallScope scope;
    // The snapshot lets a handler add components without disturbing the loop; the added ones are
    // not told. Being woken is the condition, so disabled and inactive components are told too.
    for (Component* c : LiveComponents())
        if (Handle<Component> h(c); h && Life(c).awoken) c->OnApplicationPause(paused);
}

void World::Quit() {
    {
        CallScope scope;
        for (Component* c : LiveComponents())
            if (Handle<Component> h(c); h && Life(c).awoken) c->OnApplicationQuit();
    }
    // After the handlers, so that what they save is included.
    Files::DrainWrites();
}

int World::AddStepHook(Hook hook) {
    WorldState& s = State();
    s.stepHooks.push_back({s.nextHookId, std::move(hook)});
    return s.nextHookId++;
}

int World::AddLateHook(Hook hook) {
    WorldState& s = State();
    s.lateHooks.push_back({s.nextHookId, std::move(hook)});
    return s.nextHookId++;
}

// Both kinds of hook draw ids from one counter, so an id matches in one list at most and searching
// both is harmless.
void World::RemoveHook(int id) {
    WorldState& s = State();
    std::erase_if(s.stepHooks, [id](const HookEntry& h) { return h.id == id; });
    std::erase_if(s.lateHooks, [id](const HookEntry& h) { return h.id == id; });
}

std::vector<Component*> World::LiveComponents() {
    std::vector<Component*> out;
    // A removed component stays in the list until the next flush, so it has to be filtered out
    // here.
    for (Component* c : State().components)
        if (c && !Life(c).removed) out.push_back(c);
    return out;
}

size_t World::ObjectCount() { return State().objects.size(); }

bool World::IsActive(const Component* c) { return c->isActiveAndEnabled(); }

// ---- Time ----

float Time::deltaTime() { return State().clock.deltaTime; }
float Time::unscaledDeltaTime() { return State().clock.unscaledDeltaTime; }
float Time::time() {
    const TimeState& t = State().clock;
    return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
// Waits and delayed calls take their due time from this. One requested inside a fixed step
// therefore counts from the step's time, not the frame's.
double Time::timeAsDouble() {
    const TimeState& t = State().clock;
    return t.inFixedStep ? t.fixedTime : t.time;
}
float Time::unscaledTime() { return static_cast<float>(State().clock.realtime); }
float Time::realtimeSinceStartup() { return static_cast<float>(State().clock.realtime); }
double Time::realtimeAsDouble() { return State().clock.realtime; }
float Time::fixedDeltaTime() { return State().settings.fixedDeltaTime; }
float Time::fixedTime() { return static_cast<float>(State().clock.fixedTime); }
float Time::timeScale() { return State().clock.timeScale; }
void Time::SetTimeScale(float scale) {
    // Zero, negative, NaN and infinite scales all stop game time; realtime goes on.
    State().clock.timeScale = (scale > 0.0f && std::isfinite(scale)) ? scale : 0.0f;
}
int64_t Time::frameCount() { return State().clock.frameCount; }
bool Time::inFixedTimeStep() { return State().clock.inFixedStep; }
float Time::maximumDeltaTime() { return State().settings.maximumDeltaTime; }
int Time::targetFrameRate() { return State().clock.targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) { State().clock.targetFrameRate = framesPerSecond; }

// ---- Routines ----

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown only to learn its type. As nothing leaves this function, the coroutine goes on
        // to its final suspension and is finished like one that returned, waking its waiters.
        throw;
    } catch (const std::exception& e) {
        Log::Error("Routine", std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine", "routine ended by an unknown exception");
    }
}

void detail::WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    RoutineWait w = wait;
    // Stamped when the routine suspends, not when the wait was made. The pass in Frame compares
    // this to keep a wait from ending in its own frame.
    w.frame = State().clock.frameCount;
    h.promise().wait = w;
}

WaitAwaiter WaitForSeconds(float seconds) {
    // The end is fixed when this is called; a wait stored and awaited later has already been
    // running.
    return {RoutineWait{RoutineWait::Kind::GameSeconds, Time::timeAsDouble() + seconds, 0, 0}};
}
WaitAwaiter WaitForSecondsRealtime(float seconds) {
    // Measured on the unscaled clock, so it also ends while the time scale is 0.
    return {RoutineWait{RoutineWait::Kind::RealSeconds, Time::realtimeAsDouble() + seconds, 0, 0}};
}
WaitAwaiter NextFrame() { return {RoutineWait{RoutineWait::Kind::NextFrame, 0, 0, 0}}; }
WaitAwaiter WaitForEndOfFrame() { return {RoutineWait{RoutineWait::Kind::EndOfFrame, 0, 0, 0}}; }
WaitAwaiter WaitForFixedUpdate() { return {RoutineWait{RoutineWait::Kind::FixedStep, 0, 0, 0}}; }
WaitAwaiter WaitForRoutine(RoutineHandle other) {
    // A routine that has ended, or has been told to stop, may not wake anybody any more, so the
    // wait falls back to a single frame.
    if (!Component::IsRunning(other)) return {RoutineWait{RoutineWait::Kind::NextFrame, 0, 0, 0}};
    return {RoutineWait{RoutineWait::Kind::Routine, 0, other.id, 0}};
}

RoutineHandle Component::StartCoroutine(Routine routine, std::string name) {
    if (!routine.Valid()) return {};
    if (life_.removed || !life_.object->activeInHierarchy()) {
        Log::Warn("Routine", "routine '" + name + "' not started: object '" + life_.object->name() + "' is inactive");
        return {};
    }
    WorldState& s = State();
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = s.nextRoutineId++;
    entry->owner = Handle<Component>(this);
    entry->name = std::move(name);
    entry->coro = routine.Release();
    RoutineEntry* raw = entry.get();
    // Listed before the first resume, so a stop requested from inside the routine finds the entry
    // and marks it.
    s.routines.push_back(std::move(entry));
    RoutineHandle handle{raw->id};
    // The first stretch runs inside this call. If the routine ends in it, the returned handle
    // already answers as not running.
    ResumeRoutine(*raw);
    return handle;
}

void Component::StopCoroutine(std::string_view routineName) {
    for (auto& e : State().routines) {
        // Names need not be unique: all unfinished routines of this component under the name are
        // stopped.
        if (e->done || e->name != routineName || e->owner.Get() != this) continue;
        if (e->running)
            e->stopRequested = true;
        else
            FinishRoutine(*e);
    }
}

void Component::StopCoroutine(RoutineHandle handle) {
    for (auto& e : State().routines) {
        if (e->done || e->id != handle.id || e->owner.Get() != this) continue;
        if (e->running)
            e->stopRequested = true;
        else
            FinishRoutine(*e);
    }
}

void Component::StopAllCoroutines() { StopRoutinesOf(this); }

bool Component::IsRunning(RoutineHandle handle) {
    if (!handle) return false;
    for (auto& e : State().routines)
        if (e->id == handle.id) return !e->done && !e->stopRequested;
    return false;
}

// ---- Delayed calls ----

void Component::RegisterInvokable(std::string invokeName, std::function<void()> action) {
    // Registering a name again replaces its action. Delayed calls store the name and look it up
    // when due, so pending ones run the new action.
    invokables_[std::move(invokeName)] = std::move(action);
}

const std::function<void()>* Component::FindInvokable(std::string_view invokeName) const {
    auto it = invokables_.find(std::string(invokeName));
    return it == invokables_.end() ? nullptr : &it->second;
}

void Component::Invoke(std::string_view invokeName, float delaySeconds) {
    InvokeRepeating(invokeName, delaySeconds, 0.0f);
}

void Component::InvokeRepeating(std::string_view invokeName, float delaySeconds, float repeatSeconds) {
    if (!FindInvokable(invokeName)) {
        Log::Error("Invoke", "'" + life_.object->name() + "' has no delayed call named '" + std::string(invokeName) + "'");
        return;
    }
    WorldState& s = State();
    InvokeEntry e;
    e.owner = Handle<Component>(this);
    e.name = std::string(invokeName);
    // A negative delay counts as 0. Asking twice under one name queues two calls; the second does
    // not replace the first.
    e.due = Time::timeAsDouble() + std::max(0.0f, delaySeconds);
    // Zero or less means the call runs once, which is how Invoke uses this.
    e.repeat = repeatSeconds > 0.0f ? repeatSeconds : 0.0;
    e.frame = s.clock.frameCount;
    s.invokes.push_back(std::move(e));
}

void Component::CancelInvoke(std::string_view invokeName) {
    // Marked, not erased, because this can be called from an action while RunInvokes indexes the
    // list; that pass erases the marked ones at its end.
    for (auto& e : State().invokes)
        if (e.name == invokeName && e.owner.Get() == this) e.cancelled = true;
}

void Component::CancelInvoke() {
    for (auto& e : State().invokes)
        if (e.owner.Get() == this) e.cancelled = true;
}

bool Component::IsInvoking(std::string_view invokeName) const {
    for (auto& e : State().invokes)
        if (!e.cancelled && e.name == invokeName && e.owner.Get() == this) return true;
    return false;
}

bool Component::IsInvoking() const {
    for (auto& e : State().invokes)
        if (!e.cancelled && e.owner.Get() == this) return true;
    return false;
}

// ---- Scenes ----

namespace {
const SceneEntry* FindScene(int buildIndex) {
    for (auto& e : State().scenes)
        if (e.buildIndex == buildIndex) return &e;
    return nullptr;
}
const SceneEntry* FindScene(std::string_view name) {
    for (auto& e : State().scenes)
        if (e.name == name) return &e;
    return nullptr;
}
template <class Key>
const SceneEntry* FindOrLog(Key key) {
    // The key's type picks the overload, by build index or by name, and an unknown scene is logged
    // here for all the load calls.
    const SceneEntry* e = FindScene(key);
    if (!e) {
        if constexpr (std::is_same_v<Key, int>)
            Log::Error("Scene", "no scene with build index " + std::to_string(key));
        else
            Log::Error("Scene", "no scene named '" + std::string(key) + "'");
    }
    return e;
}
}  // namespace

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    WorldState& s = State();
    // A negative build index means none: scenes without one replace each other by name alone.
    auto replaced = [&](const SceneEntry& e) { return e.name == name || (buildIndex >= 0 && e.buildIndex == buildIndex); };
    if (s.pendingLoad.scene && replaced(*s.pendingLoad.scene)) s.pendingLoad = {};
    auto& scenes = s.scenes;
    // A scene re-registered under its own name and index replaces itself; another scene taking
    // an index is a slip that hides the earlier scene for good.
    for (const SceneEntry& e : scenes)
        if (buildIndex >= 0 && e.buildIndex == buildIndex && e.name != name)
            Log::Error("Scenes", "scene \"" + name + "\" takes build index " + std::to_string(buildIndex) + " from \"" +
                                     e.name + "\", which can no longer be opened");
    // Has to come before `name` is moved away on the next line, since `replaced` reads it.
    std::erase_if(scenes, replaced);
    scenes.push_back({buildIndex, std::move(name), std::move(builder)});
}

void SceneManager::Unregister(int buildIndex) {
    WorldState& s = State();
    if (s.pendingLoad.scene && s.pendingLoad.scene->buildIndex == buildIndex) s.pendingLoad = {};
    std::erase_if(s.scenes, [&](const SceneEntry& e) { return e.buildIndex == buildIndex; });
}

bool SceneManager::Has(std::string_view name) { return FindScene(name) != nullptr; }
bool SceneManager::Has(int buildIndex) { return FindScene(buildIndex) != nullptr; }

void SceneManager::LoadScene(int buildIndex) {
    // There is one pending slot, so the last load requested before the end of the frame wins.
    if (auto* e = FindOrLog(buildIndex)) State().pendingLoad = {e, nullptr};
}
void SceneManager::LoadScene(std::string_view name) {
    if (auto* e = FindOrLog(name)) State().pendingLoad = {e, nullptr};
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto* e = FindOrLog(buildIndex);
    // An unknown scene gives a null operation and leaves an earlier pending load in place.
    if (!e) return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    State().pendingLoad = {e, op};
    // The caller shares the operation with the pending load, reading its progress and setting
    // allowSceneActivation through it.
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto* e = FindOrLog(name);
    if (!e) return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    State().pendingLoad = {e, op};
    return op;
}

namespace {
void LoadNowOrAfterTheFrame(const SceneEntry& scene) {
    // Outside a frame the scene is torn down and built before this returns.
    if (!World::Busy()) {
        ApplySceneLoad(scene);
        return;
    }
    // Loading now would free the objects the frame or the calling component is walking.
    Log::Warn("Scene", "scene '" + scene.name + "' asked for inside a frame or a life-cycle call: loading it after the frame");
    State().pendingLoad = {&scene, nullptr};
}
}  // namespace

void SceneManager::LoadSceneImmediate(std::string_view name) {
    if (auto* e = FindOrLog(name)) LoadNowOrAfterTheFrame(*e);
}
void SceneManager::LoadSceneImmediate(int buildIndex) {
    if (auto* e = FindOrLog(buildIndex)) LoadNowOrAfterTheFrame(*e);
}

// Refers to the live state, so its contents change with the next load; copy it to compare scenes
// across one.
const SceneInfo& SceneManager::GetActiveScene() { return State().activeScene; }
int SceneManager::loadCount() { return State().sceneLoads; }

}  // namespace engine
