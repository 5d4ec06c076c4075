#pragma once
#include <vector>

#include "characters/AbstractBodyController.h"
#include "characters/GameConstants.h"
#include "engine/Handle.h"

namespace tumble {

class MatchLinks;
class Role;

/// The player's input controller: turns the on-screen stick (and the named input axes) into the
/// movement intent the body and its limb drive follow. The role calls ReadInput and then
/// HandleInput once per physics step; the body reads the stored fields in its own step. Nothing
/// here runs on its own, so a harness may also write the fields directly.
///
/// Owned by the character root; the body and the role keep handles.
class BodyController : public AbstractBodyController {
public:
    /// Stick and keyboard walk keys are read only while true (set when enabled).
    bool allowMouse = false;
    GameConstants::InputAction leftStickX = GameConstants::InputAction::HorizontalAxis0;
    GameConstants::InputAction leftStickY = GameConstants::InputAction::VerticalAxis0;
    /// While true the stick is not re-read and keyLookCache is used.
    static bool freezeMouse;
    engine::Vector2 keyLookCache{0.0f};  ///< the last stick value read
    float leftExtendCache = 0.0f, rightExtendCache = 0.0f;
    GameConstants::VerticalLookMode verticalLookMode = GameConstants::VerticalLookMode::FollowStick;
    GameConstants::MouseLookMode mouseLookMode = GameConstants::MouseLookMode::Classic;
    /// Which look source leads: true for the stick and keyboard, false for a game pad.
    bool mouseControl = true;
    std::vector<float> mouseInputX, mouseInputY;
    engine::Vector3 stickDirection{0.0f};
    float previousLeftExtend = 0.0f, previousRightExtend = 0.0f;
    float rotionX = 0.0f, rotionY = 0.0f;
    engine::Vector3 _bodywalkWayDirection{0.0f};
    engine::Handle<Role> role;
    float PlayerforwardAngle = 0.0f;  ///< degrees: the stick's angle as a yaw

    /// Inside this square (each stick component below it) the stick gives no walk at all.
    static constexpr float kDeadZone = 0.25f;
    /// Each component of the stick, seen in the facing's frame, is limited to this.
    static constexpr float kSectorClamp = 0.7f;

    const engine::Vector3& bodywalkWayDirection() const { return _bodywalkWayDirection; }
    void setBodywalkWayDirection(const engine::Vector3& v) { _bodywalkWayDirection = v; }

    /// Reads the look modes from the options, allows the stick and finds the role.
    void OnEnable() override;

    /// Samples the stick and the axes into the role's input cache.
    void ReadInput(float& walkForward, float& walkRight, float& cameraPitch, float& cameraYaw, float& leftExtendIo,
                   float& rightExtendIo, bool& jumpOut, bool& playDead);
    /// Stores the intent the body reads this step.
    void HandleInput(float walkForward, float walkRight, float cameraPitch, float cameraYaw, float leftExtendIn,
                     float rightExtendIn, bool jumpIn, bool playDead, bool holdingIn);

    /// 180 − atan2(y, x) in degrees: 0..360, 90 for straight up, 180 for right, 0 for left.
    static float CalculaAngle(float y, float x);
    /// The walk amounts of a stick position, in the facing frame: (walkRight, walkForward).
    static engine::Vector2 StickToWalk(engine::Vector2 stick);

    bool GetJump() const;
    bool GetUnconscious() const;
    engine::Vector2 calc_joyLook() const;
    engine::Vector2 calc_keyLook();
    engine::Vector3 calc_joyWalk() const;
    engine::Vector3 calc_keyWalk() const;
    float lookYnormalized() const;
    float GetLeftExtend() const;
    float GetRightExtend() const;
    void SetAny();
    float vScale() const { return 1.0f; }
    float FilterAxisAcceleration(float current, float target) const;

    /// Named input axes this controller reads: "Joystick Look Horizontal" and "… Vertical" (first
    /// pad's right stick), "Joystick Walk Horizontal" and "… Vertical" (first pad's left stick),
    /// "Keyboard Walk Horizontal" and "… Vertical" (WASD and the arrows), "Left Grab" and
    /// "Right Grab" (Q, E), "Unconscious" (U). Unknown names give 0.
    static float ReadAxis(std::string_view name);

private:
    /// The match the controller's body was handed; a stage without a match without a body.
    const MatchLinks& Match() const;
    bool MatchStarted() const;
};

}  // namespace tumble
