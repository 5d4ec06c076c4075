#pragma once
#include "engine/Component.h"

namespace tumble {

/// A slow endless turn of the wheel panel's decoration about its local z axis.
class TurnPlaneController : public engine::Component {
public:
    static constexpr float kTurnSeconds = 360.0f;
    void Start() override;
};

}  // namespace tumble
