#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Handle.h"
#include "engine/TypeCast.h"
#include "engine/Transform.h"

namespace engine {

class Component;
namespace detail {
struct ObjectAccess;
}  // namespace detail

/// A scene object: name, tag, layer, active flag, transform and components.
///
/// Ownership: the world owns every object; an object owns its components; a parent's destruction
/// destroys its children. Everyone else keeps a Handle<Object>, never a pointer across frames.
/// Destroy() is deferred to the end of the frame; handles read empty after that.
class Object : public Ref {
public:
    ~Object() override;

    /// Creates an object in the active scene (or under `parent`, which decides its scene).
    static Object* Create(std::string name = "GameObject", Transform* parent = nullptr);
    /// Destroys the object and its children at the end of the frame (OnDisable, OnDestroy first).
    static void Destroy(Object* object);
    /// Destroys at the end of the first frame that has reached `delaySeconds` of game time.
    static void Destroy(Object* object, float delaySeconds);
    /// Removes a component at the end of the frame.
    static void Destroy(Component* component);
    /// Keeps a root object (and its subtree) alive across scene loads; a child's root is kept.
    static void DontDestroyOnLoad(Object* object);

    /// First active object whose name equals `path`, or whose path from a root matches
    /// "root/child/…" (a leading '/' anchors at a root). nullptr when none. An object destroyed
    /// this frame is still found until the end of the frame, as its handles still resolve.
    static Object* Find(std::string_view path);
    /// First active object with the tag; nullptr when none.
    static Object* FindWithTag(std::string_view tag);
    static std::vector<Object*> FindGameObjectsWithTag(std::string_view tag);
    /// Every live root object of every loaded scene (persistent ones included), in creation order.
    static std::vector<Object*> Roots();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// 0 to 31.
    int layer() const { return layer_; }
    void SetLayer(int layer);
    /// Moves on whenever an object leaves or joins the layer (0 to 31): whoever remembers which
    /// objects stand on a layer looks again after it.
    static uint64_t layerStamp(int layer) { return layerStamps_[layer & 31]; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    /// Whether this object and all its parents are active. Remembered until an active flag or a
    /// parent changes anywhere, as the world asks it for every component several times a frame.
    bool activeInHierarchy() const {
        return activeStamp_ == hierarchyStamp_ ? activeInHierarchy_ : RefreshActiveInHierarchy();
    }
    /// Activation calls Awake (first time) and OnEnable on enabled components of the subtree;
    /// deactivation calls OnDisable and stops their routines.
    void SetActive(bool active);

    /// True between Destroy() and the end of the frame.
    bool IsDestroying() const { return destroying_; }
    /// Scene id (persistent objects: -1).
    int sceneId() const;
    bool persistent() const { return sceneId() == kPersistentScene; }
    static constexpr int kPersistentScene = -1;

    /// Adds a component. Awake and OnEnable run now when the object is active (deferred to the end
    /// of a scene build or template instantiation when one is in progress); Start runs at the
    /// beginning of the next frame.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = CachedCast<T>(c.get()); t && !IsRemoved(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = CachedCast<T>(c.get()); t && !IsRemoved(c.get())) out.push_back(t);
        return out;
    }
    /// On this object or the nearest parent that has one.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->object().GetComponent<T>()) return c;
        return nullptr;
    }
    /// Depth first, this object first; inactive objects only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* c = GetComponent<T>()) return c;
        for (Transform* child : transform_.children())
            if (auto* c = child->object().GetComponentInChildren<T>(includeInactive)) return c;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Component;
    friend class Transform;
    friend struct detail::ObjectAccess;
    explicit Object(std::string name);
    void Attach(std::unique_ptr<Component> component);
    static bool IsRemoved(const Component* c);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* c : GetComponents<T>()) out.push_back(c);
        for (Transform* child : transform_.children()) child->object().CollectInChildren<T>(out, includeInactive);
    }
    void PropagateActive(bool becameActive);
    bool RefreshActiveInHierarchy() const;
    /// Moves on whenever an active flag or a parent changes; a remembered answer of an older
    /// count is walked again.
    static void HierarchyChanged() { ++hierarchyStamp_; }

    static inline uint64_t hierarchyStamp_ = 1;
    static inline uint64_t layerStamps_[32] = {};
    mutable uint64_t activeStamp_ = 0;
    mutable bool activeInHierarchy_ = false;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroying_ = false;
    int sceneId_ = 0;  ///< meaningful on roots only
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
