/*
 * Turns key and pad state into calls on the FingerTouch beside it, once a frame. While no pointer
 * holds the stick, Update sums both devices' deflections and steers with the result, and
 * `steering_` carries over to the next frame so that a return to zero is handled as one release.
 * Button presses are passed on whether or not the stick is held.
 */
#include "characters/DesktopControls.h"

#include <cmath>

#include "characters/FingerTouch.h"
#include "engine/platform/Input.h"

namespace tumble {

using engine::Input;
using engine::KeyCode;
using engine::PadButton;
using engine::Vector2;

namespace {
Vector2 LimitToUnit(Vector2 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 1.0f ? v / length : v;
}

bool Pressed(KeyCode key, KeyCode other, PadButton button) {
    if (Input::GetKeyDown(key) || (other != KeyCode::None && Input::GetKeyDown(other))) return true;
    return Input::padCount() > 0 && Input::GetPadButtonDown(0, button);
}
}  // namespace

Vector2 DesktopControls::KeyboardStick() {
    auto key = [](KeyCode a, KeyCode b) { return Input::GetKey(a) || Input::GetKey(b) ? 1.0f : 0.0f; };
    // Opposite keys cancel: D and A together give 0. W with D gives (1, 1), which LimitToUnit
    // shortens to about (0.71, 0.71), so a diagonal is no stronger than a straight push.
    const float x = key(KeyCode::D, KeyCode::RightArrow) - key(KeyCode::A, KeyCode::LeftArrow);
    const float y = key(KeyCode::W, KeyCode::UpArrow) - key(KeyCode::S, KeyCode::DownArrow);
    return LimitToUnit(Vector2(x, y));
}

Vector2 DesktopControls::PadStick() {
    if (Input::padCount() == 0) return Vector2(0.0f);
    return LimitToUnit(Vector2(Input::GetPadAxis(0, engine::PadAxis::LeftX), Input::GetPadAxis(0, engine::PadAxis::LeftY)));
}

void DesktopControls::Update() {
    FingerTouch* stick = GetComponent<FingerTouch>();
    if (!stick) return;
    if (!stick->held()) {
        const Vector2 v = LimitToUnit(KeyboardStick() + PadStick());
        if (v.x != 0.0f || v.y != 0.0f) {
            stick->Steer(v);
            steering_ = true;
        } else if (steering_) {
            // Letting go of the keys centres the stick; it does not throw (that has its own key).
            stick->SetStickDirection(Vector2(0.0f));
            FingerTouch::LetGo = true;
            steering_ = false;
        }
    } else {
        // Forgets the keys once a pointer takes over, so the pointer's own release is not followed
        // by a second LetGo from here.
        steering_ = false;
    }
    if (Pressed(KeyCode::Space, KeyCode::None, PadButton::A)) stick->RightJumpButton();
    if (Pressed(KeyCode::H, KeyCode::None, PadButton::X)) stick->LeftHandsButton();
    if (Pressed(KeyCode::F, KeyCode::None, PadButton::Y)) stick->UseStageProp();
    if (Pressed(KeyCode::Return, KeyCode::K, PadButton::B)) stick->Throw();
}

}  // namespace tumble
