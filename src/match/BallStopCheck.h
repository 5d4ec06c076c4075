#pragma once
#include "engine/Mathf.h"

namespace tumble {

/// The stop check both ball flights run once the ball rolls free: every `checkTime` ms of game
/// time the ball must have moved more than sqrt(minMoveSqr) since the last look, or it counts as
/// stopped. A zero lastPos means no look yet (the first call only records the place).
/// Returns true when the ball has stopped; lastPos and currentTime are the check's memory.
bool BallStopped(const engine::Vector3& here, engine::Vector3& lastPos, float& currentTime, float checkTime,
                 float minMoveSqr);

}  // namespace tumble
