/*
 * Gives names to fixed integer codes for character states, game states, cameras, model kinds, grab
 * modes and input actions. Nothing here runs; the numbers themselves are the contract, so existing
 * entries must keep theirs and a new entry needs an unused one.
 */
#pragma once
#include <cstdint>

namespace tumble {

/// The game's shared enumerations. Holder only: no state, never instantiated. Every value is a
/// 32-bit integer because saved data and bot tables store them as such.
class GameConstants {
public:
    GameConstants() = delete;

    // HandAction switches on these values without a default case, so a state added here leaves the
    // arms' extension as it was until it gets a case there.
    enum class RoleState : int32_t {
        Idle = 0,
        Walk = 1,
        Climb = 2,
        Jump = 3,
        Slide = 4,
        Fall = 5,
        FreeFall = 6,
        Unconscious = 7,
        Dead = 8,
        Spawning = 9,
    };

    enum class GameState : int32_t { Startup = 0, Inactive = 1, Paused = 2, Loading = 3, Playing = 4 };

    enum class CameraMode : int32_t {
        FirstAddPlayer = 0,
        BeginGame = 1,
        OverGame = 2,
        HighTower = 3,
        Follow = 4,
        NewPlayerHelp = 5,
    };

    enum class VerticalLookMode : int32_t { FollowStick = 0, Relative = 1 };
    enum class MouseLookMode : int32_t { Classic = 0, SpringBackNoGrab = 1 };

    enum class RecorderState : int32_t { None = 0, Record = 1, Stop = 2, PlayForward = 3, PlayBackward = 4 };

    enum class ModelType : int32_t {
        Level = 0,
        ModelFull = 1,
        ModelHead = 2,
        ModelUpperBody = 3,
        ModelLowerBody = 4,
        RagdollPreset = 5,
    };

    enum class RigType : int32_t { AutoRig = 0, BoneMap = 1 };
    enum class GrabMode : int32_t { Shoulder = 0, Chest = 1, Hips = 2, Body = 3 };
    enum class GameTag : int32_t { Player = 0 };

    // Only the first value is written out; each later one is one more than the one before, up to
    // MouseY at 35. Inserting or removing an entry in the middle shifts all that follow, so append
    // new ones at the end.
    enum class InputAction : int32_t {
        Axis_LeftStickHorizontal = 0,
        Axis_LeftStickVertical,
        Axis_RightStickHorizontal,
        Axis_RightStickVertical,
        HorizontalAxis0,
        VerticalAxis0,
        HorizontalAxis1,
        VerticalAxis1,
        DPadUP,
        DPadDOWN,
        DPadLEFT,
        DPadRIGHT,
        Axis_LeftTrigger,
        Axis_RightTrigger,
        Button_1,
        Button_2,
        Button_3,
        Button_4,
        Button_LeftTrigger,
        Button_RightTrigger,
        Button_LeftBumper,
        Button_RightBumper,
        Button_LeftStick,
        Button_RightStick,
        Button_Pause,
        Button_Touchpad,
        Menu_Confirm,
        Menu_Cancel,
        Menu_Left,
        Menu_Right,
        Menu_Up,
        Menu_Down,
        Menu_Start,
        MovePaddle,
        MouseX,
        MouseY,  // 35
    };
};

}  // namespace tumble
