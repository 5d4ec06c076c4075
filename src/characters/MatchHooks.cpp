#include "characters/MatchHooks.h"

#include <cassert>
#include <cstddef>
#include <cstring>
#include <string>

#include "engine/Log.h"

namespace tumble {
namespace {

// Every member before `forMatch` is a slot, and every slot is one plain function pointer, so the
// slots can be counted without a list that a new slot could be left out of.
using AnySlot = void (*)();
constexpr std::size_t kSlotCount = offsetof(MatchHooks, forMatch) / sizeof(AnySlot);
static_assert(offsetof(MatchHooks, forMatch) % sizeof(AnySlot) == 0, "every slot is one function pointer");

const MatchHooks kUnset{};
const MatchHooks kNoMatch{};

}  // namespace

const MatchHooks* MatchHooks::current_ = &kUnset;

const MatchHooks& MatchHooks::Unset() { return kUnset; }
const MatchHooks& MatchHooks::NoMatch() { return kNoMatch; }

int MatchHooks::EmptySlots() const {
    static const AnySlot kEmpty = nullptr;
    int empty = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(this);
    for (std::size_t i = 0; i < kSlotCount; ++i)
        if (std::memcmp(bytes + i * sizeof(AnySlot), &kEmpty, sizeof(AnySlot)) == 0) ++empty;
    return empty;
}

void MatchHooks::Use(const MatchHooks& hooks) {
    // A match that runs with an empty slot would quietly answer a default where the match has
    // an answer.
    assert((!hooks.forMatch || hooks.EmptySlots() == 0) && "a match handed over hooks with an empty slot");
    if (hooks.forMatch && hooks.EmptySlots() > 0)
        engine::Log::Error("MatchHooks", "a match handed over " + std::to_string(hooks.EmptySlots()) + " empty slots");
    current_ = &hooks;
}

void MatchHooks::Forget() { current_ = &kUnset; }

}  // namespace tumble
