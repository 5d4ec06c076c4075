/*
 * Keeps the previous target yaw by copying it before the new one overwrites it.
 */
#include "characters/AbstractBodyController.h"

namespace tumble {

void AbstractBodyController::BodyLookRotation(float cameraYaw, float /*cameraPitch*/) {
    lastTargetYawAngel = targetYawAngle;
    targetYawAngle = cameraYaw;
}

}  // namespace tumble
