#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"

namespace tumble {

class IBuff;

/// Runs one live buff on the player's body: records its kind when it starts, ticks a running
/// timed buff by the frame's game time, and ends it (Conceal, then the controller destroys
/// itself) when it is used up or its time is over.
///
/// Owned by the body's object; the body's buff list keeps a handle, which reads empty once the
/// controller is gone. An ended controller counts as absent from the moment it ends, though
/// its object removes it only at the end of the frame.
class BodyBuffController : public engine::Component {
public:
    std::unique_ptr<IBuff> buff;
    std::string bufftype;  ///< the buff class's name, set when the controller starts
    float buffTime = 0.0f;
    /// The buff is timed; recorded when the controller starts, so it reads false (counted) in
    /// the step the buff was made in.
    bool isContinued = false;

    ~BodyBuffController() override;

    void Start() override;
    void Update() override;

    /// One use; ends the buff when that used it up.
    void BuffConsume();
    /// Ends the buff and removes the controller.
    void BuffConceal();
    bool isContinuedBuff() const { return isContinued; }
    bool BuffCheckCanConceal();
    /// The buff has not ended.
    bool IsLive() const { return !ended_ && buff != nullptr; }

private:
    bool ended_ = false;
};

}  // namespace tumble
