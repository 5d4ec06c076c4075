/*
 * Runs the life of scene objects and their components, from creation through activation and lookup
 * to queued destruction. The world state owns the objects in one list; the destroy calls only set
 * a flag and queue a handle, so pointers stay usable until the queues are emptied. Attaching,
 * activating and enabling all pass through ComponentAccess, where Awake comes before OnEnable and
 * enabledCalled pairs OnEnable with OnDisable. Callbacks may change the hierarchy or the component
 * itself, so flags are set before a callback and read again after it.
 */
#include "engine/Object.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/WorldInternal.h"

namespace engine {

using detail::CallScope;
using detail::ComponentAccess;
using detail::Life;
using detail::State;

Object::Object(std::string name) : name_(std::move(name)), transform_(*this) {}

Object::~Object() {
    // Components go first so that none outlives the object it points at.
    components_.clear();
}

Object* Object::Create(std::string name, Transform* parent) {
    auto& s = State();
    std::unique_ptr<Object> owned(new Object(std::move(name)));
    Object* raw = owned.get();
    // Set even when a parent follows: sceneId() reads the root's id, so this value counts only
    // while the object is itself a root.
    raw->sceneId_ = s.activeScene.id;
    s.objects.push_back(std::move(owned));
    if (parent) raw->transform_.SetParent(parent, false);
    return raw;
}

void Object::Destroy(Object* object) {
    // An object already marked, directly or through a parent, is not queued again. Destroying a
    // child and then its parent does queue both.
    if (!object || object->destroying_) return;
    // The whole subtree is marked at once, but only the top object is queued.
    std::vector<Object*> stack{object};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->destroying_ = true;
        for (Transform* c : o->transform_.children()) stack.push_back(&c->object());
    }
    State().destroyObjects.push_back(Handle<Object>(object));
}

void Object::Destroy(Object* object, float delaySeconds) {
    if (!object) return;
    if (delaySeconds <= 0.0f) return Destroy(object);
    // The deadline is absolute: a delay of 0.5 asked at 12.0 is due at 12.5. Until then
    // destroying_ stays false, so lookups by tag still return the object.
    State().delayedDestroys.push_back({Handle<Object>(object), Time::timeAsDouble() + delaySeconds});
}

void Object::Destroy(Component* component) {
    if (!component || Life(component).removed) return;
    // From here GetComponent skips the component, although it stays in components_ and keeps its
    // memory for now.
    Life(component).removed = true;
    State().destroyComponents.push_back(Handle<Component>(component));
}

void Object::DontDestroyOnLoad(Object* object) {
    if (!object) return;
    Object& root = object->transform_.root().object();
    // Descendants need no change, as sceneId() answers for them from the root.
    root.sceneId_ = kPersistentScene;
}

int Object::sceneId() const {
    const Transform& r = const_cast<Transform&>(transform_).root();
    return r.object().sceneId_;
}

void Object::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("Object", "layer " + std::to_string(layer) + " out of range for '" + name_ + "'");
        return;
    }
    // Both layers change membership, so both stamps move; setting the same layer again moves
    // neither. The range check above also protects these array indexes.
    if (layer != layer_) {
        ++layerStamps_[layer_];
        ++layerStamps_[layer];
    }
    layer_ = layer;
}

bool Object::RefreshActiveInHierarchy() const {
    // The parent's answer is remembered on the way, so its other children and descendants asked
    // after this one stop there rather than walking to the root again.
    const Transform* parent = transform_.parent();
    // An object switched off itself never asks its parent. A new object always gets here first, as
    // its stamp starts at 0 and the shared one at 1.
    const bool active = activeSelf_ && (!parent || parent->object().activeInHierarchy());
    activeInHierarchy_ = active;
    activeStamp_ = hierarchyStamp_;
    return active;
}

bool Object::IsRemoved(const Component* c) { return Life(c).removed; }

void Object::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // Must precede everything below, since callbacks reach their object through this pointer.
    Life(c).object = this;
    components_.push_back(std::move(component));
    auto& s = State();
    s.components.push_back(c);
    // Serials are given at construction, not here. If serial 5 is attached after serial 8, the
    // list is no longer in serial order and the flag drops, while the highest serial stays 8.
    if (Life(c).serial < s.lastAttachedSerial)
        s.componentsBySerial = false;
    else
        s.lastAttachedSerial = Life(c).serial;
    s.unstarted.push_back(c);
    // Tests the bits 1, 2 and 4 in turn, so a component joins only the lists of the frame calls it
    // defines.
    for (uint8_t k = 0; k < 3; ++k)
        if (detail::DefinesFrameCall(c, static_cast<uint8_t>(1u << k))) s.frameCallers[k].push_back(c);
    if (!activeInHierarchy()) return;  // Awake waits for activation
    if (s.batchDepth > 0) {
        s.pendingAwake.push_back(Handle<Component>(c));
        return;
    }
    ComponentAccess::Awake(*c);
    // Awake may have disabled or removed the component, switched its object off, or already
    // enabled it through SetEnabled, so every condition is read afresh.
    if (Life(c).enabled && !Life(c).removed && activeInHierarchy() && !Life(c).enabledCalled) {
        ComponentAccess::Enable(*c);
    }
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool before = activeInHierarchy();
    activeSelf_ = active;
    // Must come between the two queries, or the second would return the remembered answer. Under
    // an inactive parent both are false and no callback runs.
    HierarchyChanged();
    bool after = activeInHierarchy();
    if (before != after) PropagateActive(after);
}

void Object::PropagateActive(bool becameActive) {
    // Gather the subtree that follows this object's state (children switched off stay off).
    std::vector<Object*> affected;
    std::vector<Object*> stack{this};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        affected.push_back(o);
        for (Transform* c : o->transform_.children())
            if (c->object().activeSelf_) stack.push_back(&c->object());
    }
    auto& s = State();
    // A snapshot of handles, because callbacks may add or delete components while the loops below
    // run.
    std::vector<Handle<Component>> comps;
    for (Object* o : affected)
        for (auto& c : o->components_)
            if (!Life(c.get()).removed) comps.push_back(Handle<Component>(c.get()));
    if (becameActive) {
        // Switched on, a component the Start pass could not start may start now.
        for (auto& h : comps)
            if (detail::StartLookedAt(h.Get())) {
                ++detail::StartableChanges();
                break;
            }
        for (auto& h : comps) {
            Component* c = h.Get();
            // An earlier callback in this loop may have deleted this component or switched its
            // object off again.
            if (!c || !c->object().activeInHierarchy()) continue;
            // Only a first Awake waits for the batch; a component already awoken goes straight on
            // to OnEnable.
            if (!Life(c).awoken) {
                if (s.batchDepth > 0) {
                    s.pendingAwake.push_back(h);
                    continue;
                }
                ComponentAccess::Awake(*c);
            }
            if (h && Life(c).enabled && !Life(c).enabledCalled && c->object().activeInHierarchy()) {
                ComponentAccess::Enable(*c);
            }
        }
    } else {
        for (auto& h : comps) {
            Component* c = h.Get();
            if (!c) continue;
            // OnDisable answers an earlier OnEnable only, but routines are stopped for disabled
            // components too.
            if (Life(c).enabledCalled) {
                ComponentAccess::Disable(*c);
            }
            detail::StopRoutinesOf(c);
        }
    }
}

namespace {
// Depth-first search that keeps the first match; a set `found` ends the remaining recursion. An
// inactive object hides its whole subtree.
void FindAllByName(Transform& t, std::string_view name, Object*& found) {
    if (found) return;
    if (!t.object().activeInHierarchy()) return;
    if (t.object().name() == name) {
        found = &t.object();
        return;
    }
    for (Transform* c : t.children()) FindAllByName(*c, name, found);
}
}  // namespace

std::vector<Object*> Object::Roots() {
    std::vector<Object*> out;
    for (auto& o : State().objects)
        if (!o->transform_.parent()) out.push_back(o.get());
    return out;
}

// A bare "b" is searched at any depth, while "/b" matches roots only. Both "a/b" and "/a/b" split
// into root "a" and rest "b".
Object* Object::Find(std::string_view path) {
    bool anchored = !path.empty() && path.front() == '/';
    if (anchored) path.remove_prefix(1);
    size_t slash = path.find('/');
    if (slash == std::string_view::npos && !anchored) {
        for (auto& o : State().objects) {
            if (o->transform_.parent()) continue;
            Object* found = nullptr;
            FindAllByName(o->transform_, path, found);
            if (found) return found;
        }
        return nullptr;
    }
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (Object* root : Roots()) {
        // A root has no parent, so its own flag decides its activity. Roots may share a name: if
        // the rest is not found under one, the next is tried.
        if (root->name_ != rootName || !root->activeSelf_) continue;
        if (rest.empty()) return root;
        if (Transform* t = root->transform_.Find(rest); t && t->object().activeInHierarchy()) return &t->object();
    }
    return nullptr;
}

Object* Object::FindWithTag(std::string_view tag) {
    // Unlike Find, this passes over objects already marked for destruction.
    for (auto& o : State().objects)
        if (o->tag_ == tag && !o->destroying_ && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<Object*> Object::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<Object*> out;
    for (auto& o : State().objects)
        if (o->tag_ == tag && !o->destroying_ && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

// ---- Component pieces that touch the object ----

namespace {
uint64_t nextComponentSerial = 1;
}  // namespace

Component::Component() { life_.serial = nextComponentSerial++; }

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
namespace {
struct PlainComponent final : Component {};
using FrameCall = void (*)(Component*);
/// The function a virtual call of `m` on `c` reaches.
FrameCall Reached(Component& c, void (Component::*m)()) { return (FrameCall)(c.*m); }
}  // namespace

// Compares the function each virtual call lands on with that of a component overriding nothing; a
// different address means an override. A class overriding only Update yields kCallsUpdate alone.
uint8_t detail::ComponentAccess::FrameCalls(Component& c) {
    // A component that overrides nothing, made once and kept: it takes no creation serial.
    static PlainComponent* plain = [] {
        auto* p = new PlainComponent();
        // If construction took serial 41 and left the counter at 42, this returns it to 41 for the
        // next real component.
        --nextComponentSerial;
        return p;
    }();
    uint8_t calls = 0;
    if (Reached(c, &Component::FixedUpdate) != Reached(*plain, &Component::FixedUpdate)) calls |= kCallsFixedUpdate;
    if (Reached(c, &Component::Update) != Reached(*plain, &Component::Update)) calls |= kCallsUpdate;
    if (Reached(c, &Component::LateUpdate) != Reached(*plain, &Component::LateUpdate)) calls |= kCallsLateUpdate;
    return calls;
}
#pragma GCC diagnostic pop
#else
// Without that compiler extension overrides cannot be told apart, so all three calls are reported:
// some will be empty, but none is missed.
uint8_t detail::ComponentAccess::FrameCalls(Component&) { return kCallsFixedUpdate | kCallsUpdate | kCallsLateUpdate; }
#endif

// Deletion normally follows OnDisable; a component deleted without it (the process ending with
// objects alive) must still leave its active list.
Component::~Component() { detail::ComponentAccess::Forget(*this); }

void Component::SetEnabled(bool enabled) {
    if (life_.enabled == enabled) return;
    life_.enabled = enabled;
    if (enabled && detail::StartLookedAt(this)) ++detail::StartableChanges();
    // The awoken test comes first, as a component not yet attached has no object to ask. The
    // stored flag is honoured later, when Attach or activation reads it.
    if (!life_.awoken || life_.removed || !life_.object->activeInHierarchy()) return;
    if (enabled && !life_.enabledCalled)
        detail::ComponentAccess::Enable(*this);
    else if (!enabled && life_.enabledCalled)
        detail::ComponentAccess::Disable(*this);
}

bool Component::isActiveAndEnabled() const {
    // An object marked for destruction counts as inactive here, even while activeInHierarchy() is
    // still true.
    return life_.enabled && !life_.removed && !life_.object->IsDestroying() && life_.object->activeInHierarchy();
}

bool Component::IsDestroying() const { return life_.removed; }

void detail::ComponentAccess::Enable(Component& c) {
    // Set before OnEnable, so that a SetEnabled(false) inside it finds the flag and runs the
    // matching Disable.
    c.life_.enabledCalled = true;
    if (c.life_.activeList) c.life_.activeList->Join(&c);
    CallScope scope;
    c.OnEnable();
}

void detail::ComponentAccess::Disable(Component& c) {
    if (c.life_.activeList) c.life_.activeList->Leave(&c);
    // Cleared before OnDisable, so the callback cannot trigger a second Disable and may enable the
    // component again.
    c.life_.enabledCalled = false;
    CallScope scope;
    c.OnDisable();
}

// Calls no OnDisable: in the base destructor the derived part is already gone. After a normal
// Disable the flag is clear and nothing is left twice.
void detail::ComponentAccess::Forget(Component& c) {
    if (c.life_.enabledCalled && c.life_.activeList) c.life_.activeList->Leave(&c);
    c.life_.enabledCalled = false;
}

void detail::ComponentAccess::Awake(Component& c) {
    // Set before the callback, so SetEnabled called from inside Awake takes effect at once instead
    // of stopping at its awoken test.
    c.life_.awoken = true;
    if (detail::StartLookedAt(&c)) ++detail::StartableChanges();
    CallScope scope;
    c.Awake();
}

uint64_t detail::ActiveListBase::SerialOf(const Component* c) { return c->life_.serial; }

}  // namespace engine
