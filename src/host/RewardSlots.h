#pragma once
#include <array>
#include <functional>

namespace tumble {

/// The receivers of the ten reward slots. A completed ad pays its slot by calling the slot's
/// receiver. The features that own the receivers (result screen, lobby, rewards) sit above host
/// and fill their slots at start-up from the .cpp that defines their class-wide fields, as
/// `static const RewardSlots::Installer`; the slots never change after.
///
/// A receiver looks its component up when it is called and answers false when that component is
/// absent (the scene that holds it is not loaded); an empty slot pays nothing. Main thread only.
class RewardSlots {
public:
    static constexpr int kCount = 10;
    /// Pays the slot's reward; false when its component is not there.
    using Receiver = std::function<bool()>;

    static bool InRange(int slot) { return slot >= 0 && slot < kCount; }
    static Receiver& At(int slot);
    /// Calls the slot's receiver. False, with a log line, for a slot outside 0 to 9, an empty
    /// slot or a receiver whose component is absent.
    static bool Pay(int slot);

    class Installer {
    public:
        Installer(int slot, Receiver receiver);
    };

private:
    static std::array<Receiver, kCount>& Table();
};

}  // namespace tumble
