/*
 * Counts a ball's game time from StartAliveTime and, once the lifetime is used up, ends the ball
 * through the BallFlight on the same object.
 */
#include "match/BallInfo.h"

#include "engine/Time.h"

namespace tumble {

void BallInfo::StartAliveTime() {
    if (!allBallInfo || allBallInfo->time <= 0.0f) return;
    isStartAlive = true;
    allTime = allBallInfo->time;
    aliveTime = 0.0f;
}

void BallInfo::Update() {
    if (!isStartAlive) return;
    aliveTime += engine::Time::deltaTime();
    if (allTime > aliveTime) return;
    // Cleared before the flight is told, so later updates return early.
    isStartAlive = false;
    if (BallFlight* flight = GetComponent<BallFlight>()) flight->BestDestroySlef();
}

}  // namespace tumble
