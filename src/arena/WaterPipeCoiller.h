#pragma once
#include "engine/Component.h"

namespace tumble {

/// The dropped water pipe's landing: its first floor contacts raise smoke with a thud.
/// Owned by the pipe.
class WaterPipeCoiller : public engine::Component {
public:
    static constexpr int kSmokeSound = 5;
    int BallSmokeTimes = 3;  ///< floor contacts that still make smoke

    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace tumble
