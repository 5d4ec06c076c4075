#include "engine/Handle.h"

#include <cassert>

namespace engine {
namespace {
struct Registry {
    // Slot 0 stays unused so that index 0 with generation 0 reads as "never set".
    std::vector<Ref*> refs = std::vector<Ref*>(1, nullptr);
    std::vector<uint32_t> generations = std::vector<uint32_t>(1, 0u);
    std::vector<uint32_t> free;
    size_t live = 0;
};
Registry& R() {
    // Never destroyed: Refs deleted during static destruction still give their slot back.
    static Registry* registry = new Registry();
    return *registry;
}
}  // namespace

Ref::Ref() {
    Registry& r = R();
    if (!r.free.empty()) {
        index_ = r.free.back();
        r.free.pop_back();
    } else {
        index_ = static_cast<uint32_t>(r.refs.size());
        r.refs.push_back(nullptr);
        r.generations.push_back(0);
        slotGenerations_ = r.generations.data();
        slotCount_ = r.generations.size();
    }
    uint32_t& g = r.generations[index_];
    if (++g == 0) g = 1;  // 0 is reserved for "unset"
    r.refs[index_] = this;
    generation_ = g;
    ++r.live;
}

Ref::~Ref() {
    Registry& r = R();
    assert(index_ < r.refs.size() && r.refs[index_] == this);
    r.refs[index_] = nullptr;
    uint32_t& g = r.generations[index_];
    if (++g == 0) g = 1;
    r.free.push_back(index_);
    --r.live;
}

Ref* Ref::Resolve(uint32_t index, uint32_t generation) {
    const Registry& r = R();
    if (index == 0 || index >= r.refs.size()) return nullptr;
    return r.generations[index] == generation ? r.refs[index] : nullptr;
}

size_t Ref::LiveCount() { return R().live; }

}  // namespace engine
