#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/Camera.h"

namespace tumble {

/// The training scene's controller. Only what the visual effects read lives here so far; the
/// training flow comes with the match subsystem.
class NewPlayerHelpController : public engine::Component {
public:
    /// The training scene's controller; empty everywhere else.
    static inline engine::Handle<NewPlayerHelpController> Instance;
    /// The camera the training is seen through.
    engine::Handle<engine::Camera> mainCamera;
};

}  // namespace tumble
