#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

namespace tumble {

struct HostMessage;

/// The one point of the frame where the host reaches the game: in its Update it lets the current
/// host run its timers (real time), runs the calls the publisher SDK queued for the main thread,
/// hands every queued message to its receiver, then lets the ad requests that waited too long
/// run out. Lives on its own object that survives scene loads; any
/// host call or posted message makes it when it is missing.
class HostMessagePump : public engine::Component {
public:
    static engine::Handle<HostMessagePump> instance;

    /// Makes the pump's object unless a live one exists.
    static void Ensure();
    /// Hands one message to its receiver: only the object and method names the host contract
    /// lists get through; anything else is logged and dropped. True when a receiver took it.
    static bool Deliver(const HostMessage& message);
    /// Runs one delivery point now (the pump's Update does this each frame).
    static void Pump(float realDeltaSeconds);

    void Awake() override;
    void Update() override;

    static void ResetStatics();
};

}  // namespace tumble
