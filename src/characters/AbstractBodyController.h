#pragma once
#include "engine/Component.h"
#include "engine/Mathf.h"

namespace tumble {

/// Common base of the player's and the bots' input controllers: the speed and size factors the
/// pick-ups and buffs write, and the camera and facing angles the limb drive reads.
/// Owned by its object (the character root); others keep a Handle.
class AbstractBodyController : public engine::Component {
public:
    float baseAddition = 1.2f;      ///< base walking speed factor
    float speedAddition = 0.0f;     ///< from a pick-up or the stage prop
    float baseMultiple = 1.0f;      ///< multiplier of baseAddition, from the speed buff
    float buffSpeedAddition = 0.0f; ///< from the speed buff
    float gainBuffPercent = 0.0f;   ///< chance of a buff pick-up, from the luck buff
    float buffThrowScale = 1.0f;    ///< size factor of held balls
    float buffBulletScale = 1.0f;   ///< size factor of cannon balls
    float platformBulletScale = 1.0f;
    float towerBulletScale = 1.0f;
    float buffTowerGearTime = 0.0f; ///< s added to the tower pad's fill time
    float buffTowerTime = 0.0f;     ///< s added to the tower control time
    float cameraPitchAngle = 0.0f;  ///< degrees
    float cameraYawAngle = 0.0f;    ///< degrees
    float targetYawAngle = 0.0f;    ///< degrees; the yaw the body turns to
    float lastTargetYawAngel = 0.0f;  ///< degrees; previous targetYawAngle

    // Both kinds of controller walk the same way, and the body collider and the bots' twin read
    // the walk from whichever controller drives the body, so the walk lives on the base.
    float walkSpeed = 0.0f;               ///< 0 to 1, this step's walk input
    engine::Vector3 walkDirection{0.0f};  ///< world, the last non-zero walk vector (length <= 1)
    float unsmoothedWalkSpeed = 0.0f;          ///< |walkLocalDirection|
    engine::Vector3 walkLocalDirection{0.0f};  ///< this step's walk vector: direction × speed factor
    engine::Vector3 oldStickDirection{0.0f};   ///< the filtered walk vector of the previous step
    // What the limb drive reads of either controller.
    float targetPitchAngle = 0.0f;  ///< degrees, positive looks down; follows cameraPitchAngle
    float leftExtend = 0.0f, rightExtend = 0.0f;  ///< 0 to 1: how far each arm reaches
    bool leftGrab = false, rightGrab = false;     ///< grab inputs (a bot's stay off)
    bool unconscious = false;  ///< knock the body out now
    bool holding = false;      ///< the hands hold something
    bool jump = false;         ///< a jump is asked for this step

    /// lastTargetYawAngel = targetYawAngle, then targetYawAngle = yaw. The pitch is not used:
    /// bodies only turn about the vertical.
    void BodyLookRotation(float cameraYaw, float cameraPitch);
};

}  // namespace tumble
