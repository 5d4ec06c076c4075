#pragma once
#include "engine/Mathf.h"

namespace engine {
class Object;
}

namespace tumble {

/// Gives the ball the physics of its ball-data row `type` (bounce, friction, their combine
/// modes, mass and drag); a type without a row changes nothing.
void ApplyBallPhysicsRow(engine::Object& ball, int type);

/// Whether a ball touching `other` (a part on a character layer) makes no star: the part belongs
/// to no character, or to the ball's own `owner` (its thrower's or gunner's role object).
bool StarlessContact(const engine::Object& other, const engine::Object* owner);

/// The stop check both ball flights run once the ball rolls free: every `checkTime` ms of game
/// time the ball must have moved more than sqrt(minMoveSqr) since the last look, or it counts as
/// stopped. A zero lastPos means no look yet (the first call only records the place).
/// Returns true when the ball has stopped; lastPos and currentTime are the check's memory.
bool BallStopped(const engine::Vector3& here, engine::Vector3& lastPos, float& currentTime, float checkTime,
                 float minMoveSqr);

}  // namespace tumble
