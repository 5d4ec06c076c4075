/*
 * Starts one rotation tween of -360 degrees over 360 seconds, one degree a second, repeated
 * without end.
 */
#include "rewards/TurnPlaneController.h"

#include "engine/Object.h"
#include "engine/tween/Tweens.h"

namespace tumble {

void TurnPlaneController::Start() {
    engine::Tweens::LocalRotate(object().transform(), {0.0f, 0.0f, -360.0f}, kTurnSeconds, engine::RotateMode::LocalAxisAdd)
        .SetLoops(-1, engine::LoopType::Restart);
}

}  // namespace tumble
