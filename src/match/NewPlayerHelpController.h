#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/Camera.h"

namespace tumble {

class PlayerInfo;

/// The training scene's controller. Only what the visual effects read lives here so far; the
/// training flow comes with the match subsystem.
class NewPlayerHelpController : public engine::Component {
public:
    /// The training scene's controller; empty everywhere else.
    static engine::Handle<NewPlayerHelpController> Instance;
    /// The camera the training is seen through.
    engine::Handle<engine::Camera> mainCamera;
    /// The player's record, handed over when the player's body is made.
    engine::Handle<PlayerInfo> playerInfo;

    /// The player's throw in training, asked for by every release of the stick. Counted until
    /// the training flow throws for real.
    void MainPlayerThrow() { ++mainPlayerThrowRequests; }
    int mainPlayerThrowRequests = 0;
};

}  // namespace tumble
