#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine::ui {
class Text;
}

namespace tumble {

/// The desktop host's stand-in for a video ad: a full-screen card on top of every canvas with
/// "AD" and a countdown of whole seconds, in real time (a paused game still counts down). When
/// the count ends the card goes and the host answers that the ad of its slot closed. Without a
/// window it is the same objects, undrawn.
class DesktopAdCard : public engine::Component {
public:
    static constexpr int kSortingOrder = 1000;
    static constexpr const char* kObjectName = "DesktopAdCard";

    /// Makes a card for the slot that shows for `seconds`. With `finished`, the end calls it in
    /// place of the host's answer (the mediation SDK's ads report through their listeners).
    static DesktopAdCard* Show(int slot, float seconds, std::function<void()> finished = {});

    int slot = 0;
    std::function<void()> finished;
    float secondsLeft = 0.0f;
    engine::Handle<engine::ui::Text> countdown;

    void Update() override;
    /// The countdown's text: the whole seconds left, rounded up.
    static int ShownSeconds(float secondsLeft);
};

}  // namespace tumble
