#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class Collision;
class Collider;

namespace detail {
class ActiveListBase;
struct ComponentAccess;
}  // namespace detail

/// Base of every behaviour attached to an object.
///
/// Owned by its object; other code keeps a Handle<T>, never a pointer across frames.
///
/// Life-cycle calls (all do nothing by default; none may throw):
/// - Awake: once, when added to an active object (or when its object first becomes active).
///   During a scene build or template instantiation, after the whole tree is built.
/// - OnEnable / OnDisable: when the component becomes enabled-and-active and stops being so.
/// - Start: once, at the beginning of the first frame after it was added, before its first
///   FixedUpdate or Update; only while enabled and active.
/// - FixedUpdate: every physics step (0.02 s of game time), started components only.
/// - Update, LateUpdate: every frame; LateUpdate after every Update and the routines.
/// - OnDestroy: at the end of the frame in which it or its object was destroyed.
/// - OnApplicationPause(paused), OnApplicationQuit: application signals.
///
/// Inside any of them (and inside routine steps, delayed calls and contact calls) structural
/// changes wait: destruction for the end of the frame, a scene load (even LoadSceneImmediate)
/// until the frame's walk is over. They must not run a frame or reset the world.
class Component : public Ref {
public:
    Component();
    ~Component() override;

    Object& object() const { return *life_.object; }
    Transform& transform() const { return life_.object->transform(); }
    const std::string& name() const { return life_.object->name(); }

    bool enabled() const { return life_.enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    /// True between Object::Destroy(this component) and its removal at the end of the frame
    /// (an object's own destruction shows in object().IsDestroying()).
    bool IsDestroying() const;

    template <class T>
    T* GetComponent() const { return life_.object->GetComponent<T>(); }
    template <class T>
    T* GetComponentInParent() const { return life_.object->GetComponentInParent<T>(); }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return life_.object->GetComponentInChildren<T>(includeInactive);
    }

    /// Starts a routine owned by this component and runs its first step now. A non-empty name
    /// lets StopCoroutine(name) find it. Refused (returns an empty handle, logged) while the
    /// object is inactive.
    RoutineHandle StartCoroutine(Routine routine, std::string name = {});
    /// Stops every routine of this component started under the name.
    void StopCoroutine(std::string_view name);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();
    /// True while the routine has not ended.
    static bool IsRunning(RoutineHandle handle);

    /// Delayed calls by name. A component registers the names it can be called by.
    void RegisterInvokable(std::string name, std::function<void()> action);
    /// Calls the named action after `delaySeconds` of game time (at the first frame that reaches
    /// it, never in the calling frame). Unknown names are logged and ignored.
    void Invoke(std::string_view name, float delaySeconds);
    /// As Invoke, then every `repeatSeconds` (> 0) after that.
    void InvokeRepeating(std::string_view name, float delaySeconds, float repeatSeconds);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;
    /// The action registered under a name, or nullptr (used by the scheduler).
    const std::function<void()>* FindInvokable(std::string_view name) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Contact calls of the physics world. They run inside the physics step, after the simulation
    // and before the routines waiting for the step, on every component (disabled ones too, so
    // that a contact can switch a component on) of an active object whose collider takes part,
    // and also on the components of that collider's rigidbody object when it is another object. The report and the collider passed in are valid only for
    // the duration of the call: copy what must be kept (handles, vectors). Joints, bodies and
    // colliders added, enabled, disabled or destroyed inside these calls take effect after the
    // dispatch.
    /// First step in which two colliders touch (at least one of them on a non-kinematic body).
    /// Contact normals in the report point toward this component's side.
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    /// Every later step while they keep touching.
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    /// First step in which they no longer touch (or one of them was disabled); no contact points.
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    /// The same three for a trigger collider and another collider overlapping it; `other` is the
    /// collider on the far side.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    /// A joint on this object broke under a load above its break force or torque (the load in
    /// newtons or newton-metres). The joint is destroyed at the end of the frame.
    virtual void OnJointBreak(float /*breakForce*/) {}

protected:
    /// Makes this component a member of `list` while it is enabled and active (see ActiveList).
    /// Engine systems call it once, from the constructor of their component kind.
    void JoinActiveList(detail::ActiveListBase& list) { life_.activeList = &list; }

private:
    friend struct detail::ComponentAccess;
    friend class detail::ActiveListBase;

    // Life-cycle bookkeeping of the world's frame loop. Only the engine's frame loop, objects and
    // scenes touch it (through detail::ComponentAccess); game code uses SetEnabled,
    // Object::Destroy and the life-cycle calls.
    struct Life {
        Object* object = nullptr;
        bool enabled = true;
        bool awoken = false;
        bool started = false;
        bool enabledCalled = false;  ///< OnEnable delivered and OnDisable not yet
        bool removed = false;        ///< Destroy() requested
        uint8_t frameCalls = 0xff;   ///< which per-frame calls its class defines (0xff: not yet looked at)
        uint64_t serial = 0;         ///< creation order
        detail::ActiveListBase* activeList = nullptr;  ///< joined while enabledCalled
    };
    Life life_;
    std::unordered_map<std::string, std::function<void()>> invokables_;
};

}  // namespace engine
