#pragma once
#include <cstdint>

#include "engine/Mathf.h"

namespace engine {
class Object;
}

namespace tumble {

class BallInfo;
class ParabolaPath;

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

/// One physics step of a ball on its path, for both ball flights: the path time grows by
/// `speed` and the ball is put at the path's point there, at rest (the path moves it, not the
/// physics). A ball without a rigidbody is moved by its transform.
void StepAlongPath(engine::Object& ball, const ParabolaPath& path, float& dTime, float speed);

/// The path speed of a sticky ball that drags bodies, for both ball flights: for each dragged
/// body in capture order, the player's body multiplies the speed by the scale of the size row
/// `level` (a level without a row keeps the speed), a bot's sets it to the plain 0.03.
float DraggingSpeed(const BallInfo& info, float speed, int level);

/// The marks a ball leaves where it touches `other` at `point`, each kind only so many times
/// per ball (the counters count down): smoke over the ground (half size for a thrown ball),
/// dust on a brick, a star on a part of a character other than the ball's owner.
void ShowContactMarks(const engine::Object& other, const engine::Vector3& point, const BallInfo* info,
                      int32_t& smokeTimes, int32_t& dustTimes, int32_t& starTimes);

}  // namespace tumble
