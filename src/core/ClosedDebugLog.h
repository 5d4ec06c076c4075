#pragma once
#include "engine/Component.h"

namespace tumble {

/// Debug builds only: switches the engine's logger (every log line of the game) on or off when
/// its scene starts. Owned by its object.
class ClosedDebugLog : public engine::Component {
public:
    bool logEnabled = true;  ///< set by the scene

    void Start() override;
};

}  // namespace tumble
