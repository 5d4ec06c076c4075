#pragma once
#include <string_view>
#include <vector>

#include "engine/Mathf.h"
#include "engine/platform/KeyCode.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen. Positions in window pixels, origin bottom-left, y up (the camera's
/// screen space, see Camera::WorldToScreenPoint).
struct Touch {
    int fingerId = 0;            ///< small id, stable while the finger is down; the mouse is a finger too
    Vector2 position{0.0f};
    Vector2 deltaPosition{0.0f}; ///< movement since the previous frame
    Vector2 rawPosition{0.0f};   ///< where the finger went down
    float deltaTime = 0.0f;      ///< s since the previous change
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

/// Process-wide input state: keys, mouse, touches, game pads and named axes.
///
/// Events arrive from the window's event pump or, headless, from the Inject calls (tests). The
/// state is frame based: call NewFrame() once per frame before that frame's events are
/// delivered; GetKeyDown/GetKeyUp and the Began/Ended phases then hold for exactly one frame.
/// Main thread only. Reset() (also on World::Reset) forgets everything.
class Input {
public:
    // ---- keyboard
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// Takes this frame's press of a key away: GetKeyDown and the buttons named after the key
    /// report no press of it for the rest of the frame; it still counts as held. For a layer
    /// that answered the key itself (a panel's Return or Escape).
    static void UseKeyDown(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();

    // ---- mouse (button 0 left, 1 right, 2 middle)
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    /// Window pixels, origin bottom-left, z = 0.
    static Vector3 mousePosition();
    /// Wheel movement this frame (y > 0 away from the user).
    static Vector2 mouseScrollDelta();

    // ---- touches (the left mouse button acts as one finger)
    static int touchCount();
    /// nullptr-safe: an index outside 0..touchCount()-1 gives a default Touch (logged).
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    /// When false (default true) only the first finger down is reported.
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
    static bool touchSupported();

    // ---- game pads (index 0 = first connected)
    static int padCount();
    static bool GetPadButton(int pad, PadButton button);
    static bool GetPadButtonDown(int pad, PadButton button);
    /// Sticks -1..1 with a 0.15 dead zone, y up positive; triggers 0..1.
    static float GetPadAxis(int pad, PadAxis axis);

    // ---- named axes and buttons
    /// "Horizontal" (A/D, arrows, left stick x), "Vertical" (W/S, arrows, left stick y),
    /// "Mouse X"/"Mouse Y" (mouse movement × 0.1 per pixel, right stick), "Mouse ScrollWheel".
    /// Keyboard parts of Horizontal/Vertical move toward their target at 3 units/s (snapping
    /// to 0 on reversal); unknown names give 0 (logged once).
    static float GetAxis(std::string_view name);
    /// As GetAxis without smoothing: -1, 0 or 1 for keys.
    static float GetAxisRaw(std::string_view name);
    /// "Jump" (space, pad A), "Fire1" (left control, mouse 0, pad X), "Fire2" (left alt, mouse 1,
    /// pad B), "Submit" (return, pad A), "Cancel" (escape, pad B).
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);

    // ---- frame and injection
    /// Starts a frame: clears last frame's edges, removes ended touches, turns Began/Moved into
    /// Stationary, zeroes deltas, advances the axis smoothing by `dt` seconds.
    static void NewFrame(float dt = 1.0f / 60.0f);
    static void Reset();

    static void InjectKey(KeyCode key, bool down);
    static void InjectMouseButton(int button, bool down);
    /// Window pixels, origin bottom-left.
    static void InjectMouseMove(Vector2 position);
    static void InjectMouseWheel(Vector2 delta);
    /// A finger event from a touch screen; `sourceId` is the device's id for the finger.
    /// Began creates a touch with the lowest free fingerId; Moved/Ended update it.
    static void InjectTouch(long long sourceId, TouchPhase phase, Vector2 position);
    static void InjectPadConnected(int pad, bool connected);
    static void InjectPadButton(int pad, PadButton button, bool down);
    /// Raw value (-1..1 sticks, 0..1 triggers), dead zone applied on read.
    static void InjectPadAxis(int pad, PadAxis axis, float value);
};

/// Vibration of the device. Uses pad rumble where a pad supports it; every call is counted.
class Handheld {
public:
    static void Vibrate();
    /// Number of Vibrate() calls since start or ResetRecord().
    static int vibrateCount();
    static void ResetRecord();
    /// Installed by the window: plays a rumble; returns false when no device can.
    using RumbleFn = bool (*)(float seconds);
    static void SetRumble(RumbleFn fn);
};

}  // namespace engine
