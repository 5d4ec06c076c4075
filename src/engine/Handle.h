#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

/// Base of everything a handle can name (objects and components). Each live Ref owns one slot of
/// the registry; deleting the Ref bumps the slot's generation, so every handle to it reads empty.
class Ref {
public:
    Ref();
    virtual ~Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    uint32_t RefIndex() const { return index_; }
    uint32_t RefGeneration() const { return generation_; }

    /// The live Ref in a slot, or nullptr when the generation no longer matches.
    static Ref* Resolve(uint32_t index, uint32_t generation);
    /// Number of live Refs (tests, leak checks).
    static size_t LiveCount();

private:
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

/// Generation-checked weak reference. Reads as empty once its target is deleted; never dangles.
/// Use it for every reference that can outlive its target.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const T* target) {  // NOLINT: implicit by design, like a pointer
        if (target) {
            index_ = target->RefIndex();
            generation_ = target->RefGeneration();
        }
    }
    template <class U>
    Handle(const Handle<U>& other) : index_(other.index_), generation_(other.generation_) {
        static_assert(std::is_base_of_v<T, U>, "handle conversion only up the class tree");
    }

    /// The target, or nullptr once it is gone.
    T* Get() const {
        if (generation_ == 0) return nullptr;
        return dynamic_cast<T*>(Ref::Resolve(index_, generation_));
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return index_ == other.index_ && generation_ == other.generation_; }
    bool operator==(const T* p) const { return Get() == p; }
    /// True when the handle was never set (as opposed to set and now gone).
    bool IsUnset() const { return generation_ == 0; }
    void Reset() { index_ = 0; generation_ = 0; }

private:
    template <class U>
    friend class Handle;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine

