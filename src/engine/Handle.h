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
    /// True while the Ref that had this slot and generation is alive.
    static bool IsLive(uint32_t index, uint32_t generation) {
        return index < slotCount_ && slotGenerations_[index] == generation;
    }
    /// Number of live Refs (tests, leak checks).
    static size_t LiveCount();

private:
    // The registry's generation per slot, readable inline (every Handle::Get checks one).
    // Constant-initialised, so handles work during static initialisation too.
    static inline const uint32_t* slotGenerations_ = nullptr;
    static inline size_t slotCount_ = 0;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

/// Generation-checked weak reference. Reads as empty once its target is deleted; never dangles.
/// Use it for every reference that can outlive its target.
///
/// The handle keeps the target's address as the T it was made from, beside the slot and
/// generation: Get() checks the generation and hands the address back (no type look-up).
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const T* target) {  // NOLINT: implicit by design, like a pointer
        if (target) {
            index_ = target->RefIndex();
            generation_ = target->RefGeneration();
            target_ = const_cast<T*>(target);
        }
    }
    template <class U>
    Handle(const Handle<U>& other) : index_(other.index_), generation_(other.generation_), target_(other.target_) {
        static_assert(std::is_base_of_v<T, U>, "handle conversion only up the class tree");
    }

    /// The target, or nullptr once it is gone.
    T* Get() const { return generation_ != 0 && Ref::IsLive(index_, generation_) ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return index_ == other.index_ && generation_ == other.generation_; }
    bool operator==(const T* p) const { return Get() == p; }
    /// True when the handle was never set (as opposed to set and now gone).
    bool IsUnset() const { return generation_ == 0; }
    void Reset() {
        index_ = 0;
        generation_ = 0;
        target_ = nullptr;
    }

private:
    template <class U>
    friend class Handle;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
    T* target_ = nullptr;  ///< meaningful only while the generation matches
};

}  // namespace engine

