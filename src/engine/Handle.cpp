#include "engine/Handle.h"

#include <cassert>

namespace engine {
namespace {
struct Slot {
    Ref* ptr = nullptr;
    uint32_t generation = 0;
};
// Slot 0 stays unused so that index 0 with generation 0 reads as "never set".
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);
    return slots;
}
std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}
size_t& Live() {
    static size_t live = 0;
    return live;
}
}  // namespace

Ref::Ref() {
    auto& slots = Slots();
    auto& free = FreeSlots();
    if (!free.empty()) {
        index_ = free.back();
        free.pop_back();
    } else {
        index_ = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    Slot& s = slots[index_];
    if (++s.generation == 0) s.generation = 1;  // 0 is reserved for "unset"
    s.ptr = this;
    generation_ = s.generation;
    ++Live();
}

Ref::~Ref() {
    auto& slots = Slots();
    assert(index_ < slots.size() && slots[index_].ptr == this);
    Slot& s = slots[index_];
    s.ptr = nullptr;
    if (++s.generation == 0) s.generation = 1;
    FreeSlots().push_back(index_);
    --Live();
}

Ref* Ref::Resolve(uint32_t index, uint32_t generation) {
    auto& slots = Slots();
    if (index == 0 || index >= slots.size()) return nullptr;
    const Slot& s = slots[index];
    return s.generation == generation ? s.ptr : nullptr;
}

size_t Ref::LiveCount() { return Live(); }

}  // namespace engine
