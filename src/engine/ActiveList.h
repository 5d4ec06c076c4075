#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

namespace detail {

/// What the world needs of an active list: joining and leaving. Engine-internal.
class ActiveListBase {
public:
    ActiveListBase(const ActiveListBase&) = delete;
    ActiveListBase& operator=(const ActiveListBase&) = delete;

protected:
    ActiveListBase() = default;
    ~ActiveListBase() = default;
    /// Creation order of a component (grows with every component made).
    static uint64_t SerialOf(const Component* c);

private:
    friend struct ComponentAccess;
    virtual void Join(Component* c) = 0;
    virtual void Leave(Component* c) = 0;
};

}  // namespace detail

/// The enabled-and-active components of one kind, in creation order: what the engine's systems
/// (renderer, cameras, lights, particles, audio) walk instead of every component of the world.
///
/// A component joins by naming its list once in its constructor (Component::JoinActiveList).
/// The world adds it just before its OnEnable and takes it out just before its OnDisable, so the
/// list holds exactly the components whose OnEnable was delivered and whose OnDisable was not.
/// A component whose destruction was requested this frame stays until its OnDisable at the end
/// of the frame (check isActiveAndEnabled when that matters). Lists live for the whole process.
/// Main thread only; the list must not be walked by reference across calls that may enable or
/// disable components (copy it first).
template <class T>
class ActiveList final : public detail::ActiveListBase {
public:
    static ActiveList& Instance() {
        // Never destroyed: components deleted during static destruction may still leave it.
        static ActiveList* list = new ActiveList();
        return *list;
    }
    const std::vector<T*>& items() const { return items_; }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }

private:
    ActiveList() = default;
    void Join(Component* c) override {
        T* t = static_cast<T*>(c);
        const uint64_t serial = SerialOf(c);
        auto it = std::lower_bound(items_.begin(), items_.end(), serial,
                                   [](const T* a, uint64_t s) { return SerialOf(a) < s; });
        if (it != items_.end() && *it == t) return;
        items_.insert(it, t);
    }
    void Leave(Component* c) override {
        const uint64_t serial = SerialOf(c);
        auto it = std::lower_bound(items_.begin(), items_.end(), serial,
                                   [](const T* a, uint64_t s) { return SerialOf(a) < s; });
        if (it != items_.end() && static_cast<Component*>(*it) == c) items_.erase(it);
    }
    std::vector<T*> items_;
};

}  // namespace engine
