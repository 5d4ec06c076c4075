#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/TypeCast.h"

namespace engine {

class Object;
class Component;

/// Settings of the frame loop.
struct WorldSettings {
    float fixedDeltaTime = 0.02f;   ///< s per physics step, > 0
    /// s, cap of one frame's real delta, and of the game time one frame's physics steps cover:
    /// a frame runs at most floor(maximumDeltaTime / fixedDeltaTime) steps (16 at the defaults),
    /// and game time beyond the last step it could run is dropped, so timers never run ahead of
    /// the bodies.
    float maximumDeltaTime = 1.0f / 3.0f;
};

/// What the last World::Frame cost (wall-clock seconds of the calling thread), for benchmarks
/// and diagnostics; game logic never reads it (it is not deterministic).
struct FrameTimings {
    double frameSeconds = 0.0;      ///< the whole frame
    double stepHookSeconds = 0.0;   ///< inside the step hooks: the physics world's steps and contact calls
    int steps = 0;                  ///< physics steps run
    /// A scene was loaded at the end of the frame: its objects exist but none has started or
    /// updated yet, so a picture of it now would show its widgets before they are filled in.
    bool sceneLoaded = false;
};

/// The frame loop and every live object. One per process; game code reaches it through the
/// static calls of Object, Component, Time and SceneManager.
///
/// Order of one frame (Frame):
///  1. clocks advance (real delta; game delta = min(real, max) × time scale)
///  2. Start of every component added before this frame
///  3. physics steps that are due, at most floor(max / fixed step) of them (game time beyond
///     them is dropped): FixedUpdate of started components, the step hooks (physics world,
///     contacts), routines waiting for the step
///  4. Update
///  5. delayed calls that are due, then routines waiting for the next frame or for time
///  6. LateUpdate, then the late hooks (cameras, rendering)
///  7. routines waiting for the end of the frame
///  8. deferred destruction (OnDisable, OnDestroy, deletion)
///  9. a pending scene load
///
/// Scene loads asked for while a frame runs, or inside any life-cycle call, routine step,
/// delayed call or contact call, wait for step 9 (or, outside any frame, for the end of the next
/// frame), so nothing the frame is walking is freed under it.
class World {
public:
    /// Drops every object, routine, delayed call and hook and resets the clocks, then waits for
    /// the saved-file writer to write what the teardown saved. Scene builders
    /// and templates stay registered. Used at start-up and between tests; never from inside a
    /// frame or a life-cycle call (asserts in debug builds, refused and logged otherwise).
    static void Reset(WorldSettings settings = {});
    /// Runs one frame of `realDeltaSeconds` real time. Not re-entrant: a frame asked for inside
    /// a frame asserts in debug builds and is refused (logged) otherwise.
    static void Frame(float realDeltaSeconds);
    /// True while the world is inside a frame or delivers a life-cycle call, a routine step or a
    /// scene build (where structural changes must wait).
    static bool Busy();
    /// Runs frames of `dt` until `seconds` of real time have passed.
    static void Run(float seconds, float dt = 1.0f / 60.0f);

    /// Application signals to every live component.
    static void Pause(bool paused);
    /// OnApplicationQuit to every live component, then waits for the saved-file writer to write
    /// what they (and everything before them) saved, so a quit never leaves a save in the queue.
    static void Quit();

    /// Called once per physics step after FixedUpdate (the physics world plugs in here).
    using Hook = std::function<void()>;
    static int AddStepHook(Hook hook);
    /// Called once per frame after LateUpdate.
    static int AddLateHook(Hook hook);
    static void RemoveHook(int id);
    /// Called at the end of every Reset, after the objects and hooks are gone. Listeners survive
    /// resets (subsystems with class-wide state, such as the physics world, restore their
    /// defaults and re-register their hooks here). Returns an id for RemoveResetListener.
    static int AddResetListener(Hook listener);
    static void RemoveResetListener(int id);

    /// Every live component in creation order, of type T (FindObjectsOfType).
    template <class T>
    static std::vector<T*> FindAll(bool includeInactive = false) {
        std::vector<T*> out;
        for (Component* c : LiveComponents())
            if (auto* t = CachedCast<T>(c); t && (includeInactive || IsActive(c))) out.push_back(t);
        return out;
    }
    template <class T>
    static T* FindFirst(bool includeInactive = false) {
        for (Component* c : LiveComponents())
            if (auto* t = CachedCast<T>(c); t && (includeInactive || IsActive(c))) return t;
        return nullptr;
    }
    static std::vector<Component*> LiveComponents();
    static size_t ObjectCount();
    /// Costs of the last frame (zeros before the first).
    static const FrameTimings& lastFrameTimings();

private:
    static bool IsActive(const Component* c);
};

}  // namespace engine
