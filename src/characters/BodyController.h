#pragma once
#include "characters/AbstractBodyController.h"

namespace tumble {

/// The player's input controller as the body and its limb drive read it. The touch input feeds
/// these fields every physics step; until then a test or harness writes them directly.
///
/// Owned by the character root; the body keeps a handle.
class BodyController : public AbstractBodyController {
public:
    bool jump = false;                 ///< a jump is asked for this step
    bool unconscious = false;          ///< knock the body out now
    bool leftGrab = false, rightGrab = false;
    float leftExtend = 0.0f, rightExtend = 0.0f;  ///< 0 to 1: how far each arm reaches
    float unsmoothedWalkSpeed = 0.0f;  ///< walkSpeed before smoothing
    float targetPitchAngle = 0.0f;     ///< degrees, positive looks down
    engine::Vector3 walkLocalDirection{0.0f};  ///< the stick's walk input, before turning to the camera
};

}  // namespace tumble
