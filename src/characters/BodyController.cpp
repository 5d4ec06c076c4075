/*
 * Turns touch, pad and key readings into the walk and look intent kept in the controller's fields.
 * ReadInput samples the sources and hands back a camera pitch, a yaw and a walk relative to that
 * yaw; HandleInput turns such values into a world direction, a speed and target angles. The two
 * share more than arguments: ReadInput leaves PlayerforwardAngle for HandleInput to rotate the
 * walk by, and the cameraPitchAngle that HandleInput stores is where the next ReadInput starts.
 * Touch state comes from the statics of FingerTouch, and HandleInput consumes its LetGo flag.
 */
#include "characters/BodyController.h"

#include <cmath>
#include <string_view>

#include "characters/Body.h"
#include "characters/DesktopControls.h"
#include "characters/FingerTouch.h"
#include "characters/Role.h"
#include "core/ClassStatics.h"
#include "core/GameData.h"
#include "core/MyOptions.h"
#include "engine/Time.h"
#include "engine/platform/Input.h"

namespace tumble {

bool BodyController::freezeMouse = false;
// The reset repeats the initial value above, so the two must be changed together.
static const ClassStatics::Registrar kStaticsBodyController{"BodyController", [] {
    BodyController::freezeMouse = false;
}};

using engine::Vector2;
using engine::Vector3;
namespace Math3 = engine::Math3;
namespace Mathf = engine::Mathf;

void BodyController::OnEnable() {
    verticalLookMode = static_cast<GameConstants::VerticalLookMode>(MyOptions::controllerLookMode());
    mouseLookMode = static_cast<GameConstants::MouseLookMode>(MyOptions::mouseLookMode());
    allowMouse = true;
    role = GetComponent<Role>();
}

// Negating the angle makes it run the other way round: straight up is atan2 = 90, giving -90 + 180
// = 90. A centred stick gives atan2(0, 0) = 0 and so 180, a real direction, so callers must check
// for a centred stick themselves.
float BodyController::CalculaAngle(float y, float x) {
    return std::atan2(y, x) * 180.0f / -Mathf::PI + 180.0f;
}

// Splits the circle into four 90 degree sectors and takes the stick's main axis as the push and
// the other as the sideways part. For example (0.6, 0.8) has angle 126.9, falls in the first
// sector and gives (0.6, 0.8), while (1, 0) has angle 180 and gives (0, 1).
Vector2 BodyController::StickToWalk(Vector2 stick) {
    const float angle = CalculaAngle(stick.y, stick.x);
    auto clamp = [](float v) { return Mathf::Clamp(v, -kSectorClamp, kSectorClamp); };
    // The third component is the push along the facing; it is positive for every direction of
    // the stick once the stick's own angle has become the facing.
    Vector3 local;
    // Each sector includes its lower bound and excludes its upper one, so no angle matches twice.
    // The left sector wraps through 0 and 360 and is therefore the final else.
    if (angle >= 45.0f && angle < 135.0f)
        local = Vector3(clamp(stick.x), 0.0f, stick.y);
    else if (angle >= 135.0f && angle < 225.0f)
        local = Vector3(-clamp(stick.y), 0.0f, stick.x);
    else if (angle >= 225.0f && angle < 315.0f)
        local = Vector3(-clamp(stick.x), 0.0f, -stick.y);
    else
        local = Vector3(clamp(stick.y), 0.0f, stick.x);
    // Inside the dead zone the push along the facing is dropped but the sideways part stays: a
    // slight push edges the body along the world x axis without turning it.
    if (std::fabs(local.x) < kDeadZone && std::fabs(local.z) < kDeadZone) return Vector2(local.x, 0.0f);
    // Only the left sector leaves the push negative: (-1, 0) has angle 0 and gives z = -1, which
    // becomes a forward walk of 1.
    return Vector2(local.x, std::fabs(local.z));
}

// Returns its results through the references, but also updates mouseControl, PlayerforwardAngle
// and the previous extends.
void BodyController::ReadInput(float& walkForward, float& walkRight, float& cameraPitch, float& cameraYaw,
                               float& leftExtendIo, float& rightExtendIo, bool& jumpOut, bool& playDead) {
    const float fixedStep = engine::Time::fixedDeltaTime();
    const Vector2 joyLook = calc_joyLook();
    const Vector2 keyLook = calc_keyLook();
    const Vector3 joyWalk = calc_joyWalk();
    const Vector3 keyWalk = calc_keyWalk();

    auto sq2 = [](Vector2 v) { return v.x * v.x + v.y * v.y; };
    // The stronger source takes the lead, and a tie, such as everything at rest, keeps the last
    // one. The walk pair is compared after the look pair, so it wins when they disagree.
    if (sq2(joyLook) > sq2(keyLook)) mouseControl = false;
    if (sq2(keyLook) > sq2(joyLook)) mouseControl = true;
    if (Math3::SqrMagnitude(joyWalk) > Math3::SqrMagnitude(keyWalk)) mouseControl = false;
    if (Math3::SqrMagnitude(keyWalk) > Math3::SqrMagnitude(joyWalk)) mouseControl = true;

    cameraPitch = cameraPitchAngle;
    cameraYaw = cameraYawAngle;
    const bool grabbing = leftGrab || rightGrab;

    if (mouseControl) {
        if (keyLook.x != 0.0f || keyLook.y != 0.0f) cameraYaw = CalculaAngle(keyLook.y, keyLook.x);
        if (mouseLookMode == GameConstants::MouseLookMode::SpringBackNoGrab && !grabbing) {
            // Lerp alone would slow down for ever near level; MoveTowards adds a constant 7.5
            // degrees per second that finishes the return.
            cameraPitch = Mathf::Lerp(cameraPitch, 0.0f, 1.25f * fixedStep);
            cameraPitch = Mathf::MoveTowards(cameraPitch, 0.0f, 7.5f * fixedStep);
        }
    } else if (verticalLookMode == GameConstants::VerticalLookMode::Relative) {
        float y = lookYnormalized();
        if (MyOptions::controllerInvert() > 0) y = -y;
        // Here the stick sets a speed, not a position: full deflection turns the pitch by 240
        // degrees per second until the limit of 80 either way, and a centred stick leaves it where
        // it is.
        cameraPitch += y * engine::Time::deltaTime() * -240.0f;
        cameraPitch = Mathf::Clamp(cameraPitch, -80.0f, 80.0f);
    } else {
        const float look = lookYnormalized();
        const float target = look * -80.0f;
        float r;
        // Moving away from level, or across it, runs at full rate; returning is slower, and slower
        // still while a hand grabs. With pitch -40 and the stick released, the target is 0, so r
        // is 0.25, or 0.0125 when grabbing, and the MoveTowards part is 7.5 or 0.375 degrees per
        // second.
        if (target * cameraPitch < 0.0f || std::fabs(target) > std::fabs(cameraPitch))
            r = grabbing ? std::fabs(look) : 1.0f;
        else
            r = grabbing ? 0.0125f : 0.25f;
        cameraPitch = Mathf::Lerp(cameraPitch, target, r * 5.0f * fixedStep);
        cameraPitch = Mathf::MoveTowards(cameraPitch, target, r * 30.0f * fixedStep);
    }

    // StickToWalk's result is relative to the stick's own angle, so the facing has to come from
    // the same keyLook sample as the walk.
    PlayerforwardAngle = cameraYaw = CalculaAngle(keyLook.y, keyLook.x);
    const Vector2 walk = StickToWalk(keyLook);
    walkRight = walk.x;
    walkForward = walk.y;

    jumpOut = GetJump();
    playDead = GetUnconscious();
    // The extend arguments are only read here; the caller keeps the values it passed in.
    previousLeftExtend = leftExtendIo;
    previousRightExtend = rightExtendIo;
}

// Falls back to the shared NoMatch links when the role or its body is gone, so callers can chain
// on the result without a check.
const MatchLinks& BodyController::Match() const {
    const Role* r = role.Get();
    const Body* body = r ? r->human.Get() : nullptr;
    return body ? body->matchLinks : MatchLinks::NoMatch();
}

bool BodyController::MatchStarted() const { return Match().round().readyIsGo() || GameData::IsNewPlayerHelp; }

void BodyController::HandleInput(float walkForward, float walkRight, float cameraPitch, float cameraYaw,
                                 float leftExtendIn, float rightExtendIn, bool jumpIn, bool playDead,
                                 bool holdingIn) {
    const float fixedStep = engine::Time::fixedDeltaTime();
    // Before the start the body keeps the way it last walked: the spawn drop must not be steered.
    if (MatchStarted()) {
        if (walkRight > 0.5f) walkRight = 1.0f;
        if (walkForward > 0.5f) walkForward = 1.0f;
        // A centred stick reads as yaw 180, so the yaw is taken over only when there is some walk.
        // Without this test, letting go would swing the body round to 180.
        if (std::fabs(walkRight) > Mathf::Epsilon || std::fabs(walkForward) > Mathf::Epsilon)
            cameraYawAngle = cameraYaw;
        // Past 0.25 the direction is a unit vector along the facing, so a half push walks as fast
        // as a full one. Below that the raw amounts are used as world x and z, and the speed
        // shrinks with them.
        if (std::fabs(walkRight) > 0.25f || std::fabs(walkForward) > 0.25f)
            _bodywalkWayDirection = Math3::Euler(0.0f, PlayerforwardAngle, 0.0f) * Math3::Forward();
        else
            _bodywalkWayDirection = Vector3(walkRight, 0.0f, walkForward);
    }
    // Runs before the start too, so a change of speed or buff still acts on the direction that was
    // kept.
    walkLocalDirection = _bodywalkWayDirection * (baseAddition * baseMultiple + speedAddition + buffSpeedAddition);

    cameraPitchAngle = cameraPitch;
    leftExtend = leftExtendIn;
    rightExtend = rightExtendIn;

    const Role* r = role.Get();
    const Body* body = r ? r->human.Get() : nullptr;
    // Runs on each step, so a grab set earlier cannot last while the body is lifted or a stage
    // prop is carried.
    if ((body && body->isLift()) || Match().stage().stagePropCarried()) leftGrab = rightGrab = false;

    unconscious = playDead;
    jump = jumpIn;
    holding = holdingIn;

    // The pitch follows at no more than 1800 degrees per second, which is 36 degrees in a step of
    // 0.02 s; the yaw below is taken over at once.
    targetPitchAngle = Mathf::MoveTowards(targetPitchAngle, cameraPitchAngle, fixedStep * 180.0f / 0.1f);
    targetYawAngle = cameraYawAngle;

    unsmoothedWalkSpeed = walkSpeed = Math3::Magnitude(walkLocalDirection);
    // walkDirection holds the last real walk when the speed drops to zero, so it must not be read
    // as a sign that the body is moving.
    if (walkSpeed > 0.0f) walkDirection = walkLocalDirection;
    // A hand that lets go of the stick means stop here. The leg drive steps the feet round for
    // a moment after a sharp turn, pushing along the last walk; after a tap that turned the body
    // that push would carry it on for a metre or two, so the walk it follows ends with the input.
    if (FingerTouch::LetGo) {
        if (walkSpeed <= 0.0f) walkDirection = Vector3(0.0f);
        // Cleared even when the body still walks, so one release acts on one step only.
        FingerTouch::LetGo = false;
    }
    oldStickDirection = walkLocalDirection;
}

bool BodyController::GetJump() const {
    if (FingerTouch::Jump) return true;
    const Role* r = role.Get();
    const Body* body = r ? r->human.Get() : nullptr;
    return body && body->isItemJump;
}

bool BodyController::GetUnconscious() const { return ReadAxis("Unconscious") > 0.01f; }

Vector2 BodyController::calc_joyLook() const {
    return Vector2(ReadAxis("Joystick Look Horizontal"), ReadAxis("Joystick Look Vertical"));
}

// A freeze returns the last stick value rather than zero, so a walk in progress goes on. With
// allowMouse off the result is zero and the cache is left untouched.
Vector2 BodyController::calc_keyLook() {
    if (!allowMouse) return Vector2(0.0f);
    if (!freezeMouse) keyLookCache = Vector2(FingerTouch::InputDirection.x, FingerTouch::InputDirection.y);
    return keyLookCache;
}

Vector3 BodyController::calc_joyWalk() const {
    return Vector3(ReadAxis("Joystick Walk Horizontal"), 0.0f, ReadAxis("Joystick Walk Vertical"));
}

Vector3 BodyController::calc_keyWalk() const {
    if (!allowMouse) return Vector3(0.0f);
    return Vector3(ReadAxis("Keyboard Walk Horizontal"), 0.0f, ReadAxis("Keyboard Walk Vertical"));
}

float BodyController::lookYnormalized() const { return ReadAxis("Joystick Look Vertical"); }

float BodyController::GetLeftExtend() const { return ReadAxis("Left Grab"); }
float BodyController::GetRightExtend() const { return ReadAxis("Right Grab"); }

// Picks up changed look options without touching allowMouse or the role, which OnEnable also sets.
void BodyController::SetAny() {
    verticalLookMode = static_cast<GameConstants::VerticalLookMode>(MyOptions::controllerLookMode());
    mouseLookMode = static_cast<GameConstants::MouseLookMode>(MyOptions::mouseLookMode());
}

// From 0 to 1 takes 0.125 s and back 0.25 s. A flip from 1 to -1 starts at the slow rate because
// the magnitudes are equal, then speeds up once the value has dropped below 1.
float BodyController::FilterAxisAcceleration(float current, float target) const {
    // Approach quickly, settle slowly: a pad's stick snapping back to the centre would otherwise
    // throw the aim around.
    const float rate = std::fabs(target) > std::fabs(current) ? 8.0f : 4.0f;
    return Mathf::MoveTowards(current, target, rate * engine::Time::deltaTime());
}

float BodyController::ReadAxis(std::string_view name) {
    using engine::Input;
    using engine::KeyCode;
    using engine::PadAxis;
    // With no pad the joystick axes read 0, so the pad can never win the strict comparisons in
    // ReadInput.
    const bool pad = Input::padCount() > 0;
    if (name == "Joystick Look Horizontal") return pad ? Input::GetPadAxis(0, PadAxis::RightX) : 0.0f;
    if (name == "Joystick Look Vertical") return pad ? Input::GetPadAxis(0, PadAxis::RightY) : 0.0f;
    if (name == "Joystick Walk Horizontal") return pad ? Input::GetPadAxis(0, PadAxis::LeftX) : 0.0f;
    if (name == "Joystick Walk Vertical") return pad ? Input::GetPadAxis(0, PadAxis::LeftY) : 0.0f;
    if (name == "Keyboard Walk Horizontal") return DesktopControls::KeyboardStick().x;
    if (name == "Keyboard Walk Vertical") return DesktopControls::KeyboardStick().y;
    if (name == "Left Grab") return Input::GetKey(KeyCode::Q) ? 1.0f : 0.0f;
    if (name == "Right Grab") return Input::GetKey(KeyCode::E) ? 1.0f : 0.0f;
    if (name == "Unconscious") return Input::GetKey(KeyCode::U) ? 1.0f : 0.0f;
    return 0.0f;
}

}  // namespace tumble
