#pragma once
#include <array>
#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Object;
}

namespace tumble {

/// The receivers of the ten reward slots in one scene. A completed ad pays its slot by calling
/// the slot's receiver. The features that own the receivers (result screen, lobby, rewards) sit
/// above host: the scene builders register the receivers of the panels they build on a table
/// that sits on one of the scene's objects (the lobby hub's, the result screen's, the capsule
/// station's canvas), so a scene's receivers come and go with it.
///
/// A receiver answers false when its component is gone; a slot that no live table fills pays
/// nothing. Owned by its object. Main thread only.
class RewardSlots : public engine::Component {
public:
    static constexpr int kCount = 10;
    /// Pays the slot's reward; false when its component is not there.
    using Receiver = std::function<bool()>;

    static bool InRange(int slot) { return slot >= 0 && slot < kCount; }
    /// The table on `holder`, added when it has none.
    static RewardSlots& On(engine::Object& holder);
    /// Registers the slot's receiver; a table takes one per slot.
    void Set(int slot, Receiver receiver);
    /// Registers `pay(component)` as the slot's receiver; it answers false once the component is gone.
    template <class T, class Pay>
    void Set(int slot, T& component, Pay pay) {
        Set(slot, [owner = engine::Handle<T>(&component), pay] {
            T* c = owner.Get();
            if (c) pay(*c);
            return c != nullptr;
        });
    }
    Receiver& At(int slot);
    /// Calls the slot's receiver in the first live table that fills the slot. False, with a log
    /// line, for a slot outside 0 to 9, a slot no table fills or a receiver whose component is
    /// absent.
    static bool Pay(int slot);

private:
    std::array<Receiver, kCount> receivers_;
};

}  // namespace tumble
