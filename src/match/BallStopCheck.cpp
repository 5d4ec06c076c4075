/*
 * Samples a rolling ball's position at intervals and compares squared distances, keeping all
 * memory in the caller's two references.
 */
#include "match/BallStopCheck.h"

#include "engine/Time.h"

namespace tumble {

bool BallStopped(const engine::Vector3& here, engine::Vector3& lastPos, float& currentTime, float checkTime,
                 float minMoveSqr) {
    if (lastPos == engine::Vector3(0.0f)) {
        lastPos = here;
        return false;
    }
    currentTime += engine::Time::fixedDeltaTime() * 1000.0f;
    if (currentTime < checkTime) return false;
    currentTime = 0.0f;
    // A ball that moved enough becomes the new reference point; a stopped one leaves lastPos as it
    // was.
    if (engine::Math3::SqrMagnitude(lastPos - here) > minMoveSqr) {
        lastPos = here;
        return false;
    }
    return true;
}

}  // namespace tumble
