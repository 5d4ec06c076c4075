#pragma once
// Engine-internal: the world's state shared by Object, Component, routines, scenes and time.
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/ActiveList.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/World.h"

namespace engine::detail {

/// The one door to a component's frame-loop bookkeeping (the world, objects and scenes).
struct ComponentAccess {
    static auto& Of(Component& c) { return c.life_; }
    static const auto& Of(const Component& c) { return c.life_; }
    /// Marks OnEnable delivered, joins the component's active list, then calls OnEnable.
    static void Enable(Component& c);
    /// Leaves the active list, marks OnDisable delivered, then calls OnDisable.
    static void Disable(Component& c);
    /// Leaves the active list without any call (a component deleted while still enabled).
    static void Forget(Component& c);
    /// Calls Awake once (marks it delivered first).
    static void Awake(Component& c);
    /// The per-frame calls (kCallsFixedUpdate, kCallsUpdate, kCallsLateUpdate) the component's
    /// class defines itself: the frame walk skips the ones that would only reach the empty
    /// defaults. Looked up once per component.
    static uint8_t FrameCalls(Component& c);
};
inline constexpr uint8_t kCallsFixedUpdate = 1;
inline constexpr uint8_t kCallsUpdate = 2;
inline constexpr uint8_t kCallsLateUpdate = 4;
/// Whether the frame walk has to call `call` (one of the kCalls values) on `c`.
inline bool DefinesFrameCall(Component* c, uint8_t call) {
    auto& life = ComponentAccess::Of(*c);
    if (life.frameCalls == 0xff) life.frameCalls = ComponentAccess::FrameCalls(*c);
    return (life.frameCalls & call) != 0;
}
/// What the frame loop reads of an object beyond its public face.
struct ObjectAccess {
    /// Asks the processor for the memory activeInHierarchy() and IsDestroying() read; a hint
    /// with no other effect.
    static void PrefetchActivity(const Object& o) {
        __builtin_prefetch(&o.activeStamp_);
        __builtin_prefetch(&o.destroying_);
    }
};

inline auto& Life(Component* c) { return ComponentAccess::Of(*c); }
inline const auto& Life(const Component* c) { return ComponentAccess::Of(*c); }

struct RoutineEntry {
    uint64_t id = 0;
    Handle<Component> owner;
    std::string name;
    Routine::HandleType coro;
    bool running = false;   ///< inside resume() now
    bool stopRequested = false;
    bool done = false;
};

struct InvokeEntry {
    Handle<Component> owner;
    std::string name;
    double due = 0.0;
    double repeat = 0.0;
    int64_t frame = 0;
    bool cancelled = false;
};

struct HookEntry {
    int id;
    World::Hook fn;
};

struct SceneEntry {
    int buildIndex;
    std::string name;
    SceneManager::Builder builder;
};

struct PendingLoad {
    const SceneEntry* scene = nullptr;
    std::shared_ptr<AsyncOperation> op;  ///< null for a plain LoadScene
};

struct TimeState {
    double time = 0.0;
    double fixedTime = 0.0;
    double realtime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    int64_t frameCount = 0;
    bool inFixedStep = false;
    int targetFrameRate = -1;
};

struct WorldState {
    WorldSettings settings;
    TimeState clock;
    std::vector<std::unique_ptr<Object>> objects;  ///< every live object, creation order
    std::vector<Component*> components;             ///< every live component, creation order
    /// Whether `components` is also in creation-serial order (the highest serial attached so far
    /// in `lastAttachedSerial`). A component whose constructor makes and attaches another one is
    /// attached after it with the lower serial; from then on the destruction pass finds the
    /// creation order by walking `components`.
    bool componentsBySerial = true;
    uint64_t lastAttachedSerial = 0;
    // The frame walk's own lists, each a creation-ordered subset of `components`, so a frame
    // visits only the components a phase may call rather than every component of the scene.
    std::vector<Component*> unstarted;              ///< Start not yet called
    /// The Start pass's last look: how many of `unstarted` it found unable to start, and the
    /// StartableStamp() it began at. Those stay unable until the stamp moves on.
    size_t unstartedLooked = 0;
    uint64_t unstartedLookStamp = 0;
    /// At least the highest creation serial among those `unstartedLooked` (0: none): a component
    /// above it, or one already started, is not among them, so nothing it goes through can make
    /// the pass look at them again.
    uint64_t unstartedLookedSerial = 0;
    std::vector<Component*> frameCallers[3];        ///< classes defining FixedUpdate, Update, LateUpdate
    std::vector<Handle<Object>> destroyObjects;
    std::vector<std::pair<Handle<Object>, double>> delayedDestroys;
    std::vector<Handle<Component>> destroyComponents;
    int batchDepth = 0;
    std::vector<Handle<Component>> pendingAwake;
    std::vector<std::unique_ptr<RoutineEntry>> routines;
    uint64_t nextRoutineId = 1;
    std::vector<InvokeEntry> invokes;
    std::vector<HookEntry> stepHooks;
    std::vector<HookEntry> lateHooks;
    int nextHookId = 1;
    std::list<SceneEntry> scenes;  // a list: a pending load keeps pointing at its entry
    SceneInfo activeScene;
    int sceneLoads = 0;
    PendingLoad pendingLoad;
    bool inFrame = false;
    int callDepth = 0;  ///< life-cycle calls, routine steps, destruction and scene builds under way
};

WorldState& State();

/// Moves on whenever a component the Start pass could not start may have become able to: one
/// of them was enabled or woken, or switched on with its object; or a transform's move switched
/// its subtree on.
inline uint64_t& StartableChanges() {
    static uint64_t changes = 1;
    return changes;
}

/// Whether `c` may be one the Start pass looked at and could not start.
bool StartLookedAt(const Component* c);

/// Marks a stretch in which game code may run (a life-cycle call, a routine step, a scene
/// build): scene loads asked for inside it are deferred.
class CallScope {
public:
    CallScope();
    ~CallScope();
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;
};

/// While alive, Awake/OnEnable of added components wait until the outermost batch ends
/// (scene builds and template instantiation build whole trees first).
class BuildBatch {
public:
    BuildBatch();
    ~BuildBatch();
    BuildBatch(const BuildBatch&) = delete;
    BuildBatch& operator=(const BuildBatch&) = delete;
};

void StopRoutinesOf(const Component* owner);

}  // namespace engine::detail
