#pragma once
#include "engine/Component.h"

namespace tumble {

/// A background that spins about its own z axis at kDegreesPerSecond of game time.
class AwardBGTurnController : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = -20.0f;

    void Update() override;
};

}  // namespace tumble
