/*
 * Spins its object, scaled by frame time so frame rate leaves the speed unchanged.
 */
#include "rewards/AwardBGTurnController.h"

#include "engine/Time.h"
#include "engine/Transform.h"

namespace tumble {

void AwardBGTurnController::Update() { transform().Rotate({0.0f, 0.0f, kDegreesPerSecond * engine::Time::deltaTime()}); }

}  // namespace tumble
