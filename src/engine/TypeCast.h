#pragma once
// A cast from a polymorphic base to a type that remembers, for each concrete type it has met,
// where that type keeps the one asked for (or that it has none): after the first object of a
// concrete type, a cast is a table look-up instead of a walk over the type's ancestry. The
// frame's component look-ups (GetComponent and the world's finds) go through it.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {
namespace detail {

/// For one target type: the byte offset from a base pointer to the target within each concrete
/// type met so far, by the concrete type's type_info. Open addressing, grown at half full.
class CastCache {
public:
    static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;  ///< the concrete type is no target
    /// The offset remembered for `type`, or false when the type is new.
    bool Find(const std::type_info* type, std::ptrdiff_t& offset) const {
        if (slots_.empty()) return false;
        const size_t mask = slots_.size() - 1;
        for (size_t i = Hash(type) & mask;; i = (i + 1) & mask) {
            if (slots_[i].type == type) {
                offset = slots_[i].offset;
                return true;
            }
            if (!slots_[i].type) return false;
        }
    }
    void Add(const std::type_info* type, std::ptrdiff_t offset) {
        if ((used_ + 1) * 2 > slots_.size()) Grow();
        const size_t mask = slots_.size() - 1;
        size_t i = Hash(type) & mask;
        while (slots_[i].type) i = (i + 1) & mask;
        slots_[i] = {type, offset};
        ++used_;
    }

private:
    struct Slot {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
    };
    static size_t Hash(const std::type_info* t) { return static_cast<size_t>(reinterpret_cast<uintptr_t>(t) >> 4); }
    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
        used_ = 0;
        for (const Slot& s : old)
            if (s.type) Add(s.type, s.offset);
    }
    std::vector<Slot> slots_;
    size_t used_ = 0;
};

}  // namespace detail

/// dynamic_cast<T*>(p) for a polymorphic `p`, answered from the table after the first object of
/// p's concrete type. Null in, null out.
template <class T, class B>
T* CachedCast(B* p) {
    static_assert(std::is_polymorphic_v<B>);
    if (!p) return nullptr;
    thread_local detail::CastCache cache;
    using Byte = std::conditional_t<std::is_const_v<B>, const char, char>;
    const std::type_info* type = &typeid(*p);
    std::ptrdiff_t offset = 0;
    if (!cache.Find(type, offset)) {
        T* t = dynamic_cast<T*>(p);
        offset = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(p) : detail::CastCache::kNone;
        cache.Add(type, offset);
        return t;
    }
    return offset == detail::CastCache::kNone ? nullptr : reinterpret_cast<T*>(reinterpret_cast<Byte*>(p) + offset);
}

}  // namespace engine
