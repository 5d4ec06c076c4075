#pragma once
#include <memory>
#include <string>

namespace tumble::app {

/// A scripted player for one road through the played window (`--road NAME`), so the window's
/// drawing, with every scene the road opens, runs unattended under the sanitizers. Its
/// presses, releases and taps go into the engine's input state and the interface's event
/// system, as the window's event pump delivers a person's.
///
/// Roads: "training" (the first-run training by mouse, balls thrown off the edge included, to
/// the lobby), "capsule" (the lobby's start of mode 4, the capsule station's way on without a
/// draw, the match until the player's character has walked off the stage for good, the result
/// screen's claim, the lobby) and "slot" (the same through the slot machine with mode 1, the
/// player's character played by the standard brain until the clock ends the match).
class WindowRoad {
public:
    virtual ~WindowRoad() = default;
    /// The road of that name; nullptr for an unknown name. Call before the first scene loads.
    static std::unique_ptr<WindowRoad> Make(const std::string& name);
    /// One frame's actions; call after the input's new frame and before the world's frame,
    /// with the frame's length in seconds.
    virtual void Act(float dt) = 0;
    /// Ends the road's presses (keys and pointers still held); call once the loop is over.
    virtual void Release() {}
    /// The road reached its end, or it gave up (failure() says why).
    virtual bool finished() const = 0;
    virtual const std::string& failure() const = 0;
};

}  // namespace tumble::app
