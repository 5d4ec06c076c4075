/*
 * Keeps one process-wide record of input, which the Inject calls write and the Get calls read.
 * NewFrame clears what belongs to a single frame and must run before that frame's events are
 * injected, or it would wipe their edges before anyone reads them. Mouse buttons and the first
 * pad's face buttons are stored as key codes beside the keyboard, and the left mouse button also
 * drives a touch. Named axes and buttons are computed on reading from keys, mouse and pads. The
 * vibration counter and the screen size are separate globals at the end.
 */
#include "engine/platform/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/platform/Screen.h"

namespace engine {
namespace {

constexpr int kMaxPads = 4;
constexpr float kDeadZone = 0.15f;
constexpr float kAxisSensitivity = 3.0f;  // units per second toward the key target
constexpr float kMouseAxisPerPixel = 0.1f;

struct PadState {
    bool connected = false;
    std::array<bool, static_cast<size_t>(PadButton::Count)> buttons{};
    std::array<bool, static_cast<size_t>(PadButton::Count)> pressed{};
    std::array<float, static_cast<size_t>(PadAxis::Count)> axes{};
};

// `held` lasts until a release, while `down` and `up` hold only this frame's edges. A touch stays
// in `touches` through the frame in which it ends, but its entry in `fingerOfSource` goes at once.
struct State {
    std::unordered_set<int> held, down, up;
    Vector2 mouse{0.0f}, mouseDelta{0.0f}, wheel{0.0f};
    bool mouseMovedSinceFrame = false;
    std::vector<Touch> touches;
    std::unordered_map<long long, int> fingerOfSource;  // device finger id -> our fingerId
    bool multiTouch = true;
    std::array<PadState, kMaxPads> pads{};
    float smoothH = 0.0f, smoothV = 0.0f;
    std::unordered_set<std::string> unknownAxes;
    bool resetListener = false;
};

// The first use registers Reset with the World. Reset leaves `resetListener` set, since clearing
// it would register a second listener on the next access.
State& S() {
    static State s;
    if (!s.resetListener) {
        s.resetListener = true;
        World::AddResetListener([] { Input::Reset(); });
    }
    return s;
}

// An injected touch source must not use this id, or it would share the mouse's touch.
constexpr long long kMouseSource = -1;  // the mouse's finger in fingerOfSource

bool Held(KeyCode k) { return S().held.count(static_cast<int>(k)) > 0; }

// Opposite directions cancel out: A and D together give 0. Two keys for the same direction still
// count as 1.
float KeyAxis(KeyCode neg1, KeyCode neg2, KeyCode pos1, KeyCode pos2) {
    float v = 0.0f;
    if (Held(pos1) || Held(pos2)) v += 1.0f;
    if (Held(neg1) || Held(neg2)) v -= 1.0f;
    return v;
}

// Rescales the rest of the range so that the value starts from 0 at the edge of the dead zone
// instead of jumping: 0.15 gives 0, 0.575 gives (0.575 - 0.15) / 0.85 = 0.5, and 1 gives 1. The
// sign is kept.
float DeadZone(float v) {
    if (std::fabs(v) < kDeadZone) return 0.0f;
    return std::clamp((v - std::copysign(kDeadZone, v)) / (1.0f - kDeadZone), -1.0f, 1.0f);
}

// Despite the name nothing is added: the pad pushed furthest wins, so 0.3 and -0.8 give -0.8. On
// equal deflection the lower pad index wins.
float PadSum(PadAxis axis) {
    float best = 0.0f;
    for (int i = 0; i < kMaxPads; ++i) {
        float v = Input::GetPadAxis(i, axis);
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    return best;
}

float KeyH() { return KeyAxis(KeyCode::A, KeyCode::LeftArrow, KeyCode::D, KeyCode::RightArrow); }
float KeyV() { return KeyAxis(KeyCode::S, KeyCode::DownArrow, KeyCode::W, KeyCode::UpArrow); }

// Moves by at most 3 × dt per call and lands exactly on the target. At dt = 1/60 the step is 0.05,
// so 0 to 1 takes about 20 frames. On reversal it restarts from 0: at 0.6 with target -1, the next
// value is -0.05.
float Smooth(float current, float target, float dt) {
    if (target != 0.0f && current != 0.0f && (target > 0) != (current > 0)) current = 0.0f;
    float step = kAxisSensitivity * dt;
    if (std::fabs(target - current) <= step) return target;
    return current + (target > current ? step : -step);
}

bool AnyPadButton(PadButton b, bool edge) {
    for (int i = 0; i < kMaxPads; ++i)
        if (edge ? Input::GetPadButtonDown(i, b) : Input::GetPadButton(i, b)) return true;
    return false;
}

struct ButtonMap {
    const char* name;
    KeyCode key;
    KeyCode alt;
    PadButton pad;
};
constexpr ButtonMap kButtons[] = {
    {"Jump", KeyCode::Space, KeyCode::None, PadButton::A},
    {"Fire1", KeyCode::LeftControl, KeyCode::Mouse0, PadButton::X},
    {"Fire2", KeyCode::LeftAlt, KeyCode::Mouse1, PadButton::B},
    {"Submit", KeyCode::Return, KeyCode::None, PadButton::A},
    {"Cancel", KeyCode::Escape, KeyCode::None, PadButton::B},
};

// Names match exactly, including case. An unknown name gives nullptr, which GetButton and
// GetButtonDown report as not pressed.
const ButtonMap* FindButton(std::string_view name) {
    for (const ButtonMap& b : kButtons)
        if (name == b.name) return &b;
    return nullptr;
}

Touch* FindTouch(int fingerId) {
    for (Touch& t : S().touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

// Ended touches stay listed until NewFrame, so their ids are not given out again within the same
// frame. The loop ends because the list is finite.
int LowestFreeFinger() {
    for (int id = 0;; ++id)
        if (!FindTouch(id)) return id;
}

}  // namespace

bool Input::GetKey(KeyCode key) { return Held(key); }
bool Input::GetKeyDown(KeyCode key) { return S().down.count(static_cast<int>(key)) > 0; }
bool Input::GetKeyUp(KeyCode key) { return S().up.count(static_cast<int>(key)) > 0; }
// Counts mouse buttons and the first pad's A/B/X/Y as well, since they share the key set.
bool Input::anyKey() { return !S().held.empty(); }
bool Input::anyKeyDown() { return !S().down.empty(); }

bool Input::GetMouseButton(int button) { return Held(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button)); }
bool Input::GetMouseButtonDown(int button) { return GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button)); }
bool Input::GetMouseButtonUp(int button) { return GetKeyUp(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button)); }
Vector3 Input::mousePosition() { return Vector3(S().mouse, 0.0f); }
Vector2 Input::mouseScrollDelta() { return S().wheel; }

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) {
        Log::Warn("Input", "GetTouch index " + std::to_string(index) + " out of range");
        return {};
    }
    return S().touches[static_cast<size_t>(index)];
}
const std::vector<Touch>& Input::touches() { return S().touches; }
bool Input::multiTouchEnabled() { return S().multiTouch; }
void Input::SetMultiTouchEnabled(bool enabled) { S().multiTouch = enabled; }
bool Input::touchSupported() { return true; }

int Input::padCount() {
    int n = 0;
    for (const PadState& p : S().pads) n += p.connected ? 1 : 0;
    return n;
}
bool Input::GetPadButton(int pad, PadButton button) {
    if (pad < 0 || pad >= kMaxPads || button >= PadButton::Count) return false;
    return S().pads[static_cast<size_t>(pad)].buttons[static_cast<size_t>(button)];
}
bool Input::GetPadButtonDown(int pad, PadButton button) {
    if (pad < 0 || pad >= kMaxPads || button >= PadButton::Count) return false;
    return S().pads[static_cast<size_t>(pad)].pressed[static_cast<size_t>(button)];
}
// A disconnected pad and an index or axis out of range read as 0. Triggers are clamped without a
// dead zone, so a light pull still registers.
float Input::GetPadAxis(int pad, PadAxis axis) {
    if (pad < 0 || pad >= kMaxPads || axis >= PadAxis::Count) return 0.0f;
    const PadState& p = S().pads[static_cast<size_t>(pad)];
    if (!p.connected) return 0.0f;
    float v = p.axes[static_cast<size_t>(axis)];
    if (axis == PadAxis::TriggerLeft || axis == PadAxis::TriggerRight) return std::clamp(v, 0.0f, 1.0f);
    return DeadZone(v);
}

float Input::GetAxisRaw(std::string_view name) {
    State& s = S();
    // The sum is clamped because keys and stick can act together: D with the stick at 0.5 would
    // give 1.5. The mouse axes below are not clamped, so 30 pixels in one frame read as 3.
    if (name == "Horizontal") return std::clamp(KeyH() + PadSum(PadAxis::LeftX), -1.0f, 1.0f);
    if (name == "Vertical") return std::clamp(KeyV() + PadSum(PadAxis::LeftY), -1.0f, 1.0f);
    if (name == "Mouse X") return s.mouseDelta.x * kMouseAxisPerPixel + PadSum(PadAxis::RightX);
    if (name == "Mouse Y") return s.mouseDelta.y * kMouseAxisPerPixel + PadSum(PadAxis::RightY);
    if (name == "Mouse ScrollWheel") return s.wheel.y * 0.1f;
    // insert reports true only for a name not seen before, which limits the warning to one per
    // name. Reset keeps this set.
    if (s.unknownAxes.insert(std::string(name)).second) Log::Warn("Input", "unknown axis " + std::string(name));
    return 0.0f;
}

float Input::GetAxis(std::string_view name) {
    State& s = S();
    // Only the keyboard part is smoothed; the stick is already gradual and is added directly.
    if (name == "Horizontal") return std::clamp(s.smoothH + PadSum(PadAxis::LeftX), -1.0f, 1.0f);
    if (name == "Vertical") return std::clamp(s.smoothV + PadSum(PadAxis::LeftY), -1.0f, 1.0f);
    return GetAxisRaw(name);
}

bool Input::GetButton(std::string_view name) {
    const ButtonMap* b = FindButton(name);
    if (!b) return false;
    return GetKey(b->key) || (b->alt != KeyCode::None && GetKey(b->alt)) || AnyPadButton(b->pad, false);
}
bool Input::GetButtonDown(std::string_view name) {
    const ButtonMap* b = FindButton(name);
    if (!b) return false;
    return GetKeyDown(b->key) || (b->alt != KeyCode::None && GetKeyDown(b->alt)) || AnyPadButton(b->pad, true);
}

void Input::NewFrame(float dt) {
    State& s = S();
    s.down.clear();
    s.up.clear();
    s.mouseDelta = Vector2(0.0f);
    s.wheel = Vector2(0.0f);
    for (PadState& p : s.pads) p.pressed.fill(false);
    // Must come before the loop below, which sets every remaining touch to Stationary; an ended
    // touch would otherwise come back to life and never be removed.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2(0.0f);
        t.deltaTime += dt;
    }
    // Reads the keys held before this frame's events, so a key pressed after this call starts
    // moving the smoothed axis at the next NewFrame, while GetAxisRaw shows it immediately.
    s.smoothH = Smooth(s.smoothH, KeyH(), dt);
    s.smoothV = Smooth(s.smoothV, KeyV(), dt);
}

void Input::Reset() {
    State& s = S();
    s.held.clear();
    s.down.clear();
    s.up.clear();
    s.mouse = s.mouseDelta = s.wheel = Vector2(0.0f);
    s.touches.clear();
    s.fingerOfSource.clear();
    s.multiTouch = true;
    s.pads = {};
    s.smoothH = s.smoothV = 0.0f;
}

// Only a change of state makes an edge: repeated presses and releases of a key that is not held do
// nothing. A press and release within one frame leave both edges set although the key is no longer
// held.
void Input::InjectKey(KeyCode key, bool down) {
    State& s = S();
    const int k = static_cast<int>(key);
    if (down) {
        if (s.held.insert(k).second) s.down.insert(k);
    } else if (s.held.erase(k) > 0) {
        s.up.insert(k);
    }
}

void Input::UseKeyDown(KeyCode key) { S().down.erase(static_cast<int>(key)); }

void Input::InjectMouseButton(int button, bool down) {
    if (button < 0 || button > 2) return;
    InjectKey(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button), down);
    // The touch starts at the last known mouse position, so the caller must inject the move before
    // the press.
    if (button == 0) InjectTouch(kMouseSource, down ? TouchPhase::Began : TouchPhase::Ended, S().mouse);
}

void Input::InjectMouseMove(Vector2 position) {
    State& s = S();
    // Adds up all moves of the frame: from x = 100 to 104 and then 110 gives a delta of 10.
    s.mouseDelta += position - s.mouse;
    s.mouse = position;
    if (s.fingerOfSource.count(kMouseSource)) InjectTouch(kMouseSource, TouchPhase::Moved, position);
}

void Input::InjectMouseWheel(Vector2 delta) { S().wheel += delta; }

// The first part handles a press, the rest updates a finger already known. Updates for an unknown
// source are dropped, which covers fingers refused while multi-touch was off.
void Input::InjectTouch(long long sourceId, TouchPhase phase, Vector2 position) {
    State& s = S();
    auto it = s.fingerOfSource.find(sourceId);
    if (phase == TouchPhase::Began) {
        if (it != s.fingerOfSource.end()) return;  // a repeated press of a finger already down
        // A touch that ended this frame still counts here, so with multi-touch off a new finger is
        // accepted only after the next NewFrame.
        if (!s.multiTouch && !s.touches.empty()) return;
        Touch t;
        t.fingerId = LowestFreeFinger();
        t.position = t.rawPosition = position;
        t.phase = TouchPhase::Began;
        s.touches.push_back(t);
        s.fingerOfSource[sourceId] = t.fingerId;
        return;
    }
    if (it == s.fingerOfSource.end()) return;
    Touch* t = FindTouch(it->second);
    if (!t) return;
    t->deltaPosition += position - t->position;
    t->position = position;
    t->deltaTime = 0.0f;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
        t->phase = phase;
        // The source is released now while the touch itself stays until NewFrame, so that readers
        // still see its final phase.
        s.fingerOfSource.erase(it);
    } else if (t->phase != TouchPhase::Began) {
        // A finger that moves in the frame of its press keeps Began, or the game would miss the
        // start of the touch.
        t->phase = TouchPhase::Moved;
    }
}

void Input::InjectPadConnected(int pad, bool connected) {
    if (pad < 0 || pad >= kMaxPads) return;
    PadState& p = S().pads[static_cast<size_t>(pad)];
    // Clears buttons and axes on connecting and disconnecting alike, so nothing from an earlier
    // pad in this slot remains pressed.
    p = {};
    p.connected = connected;
}

void Input::InjectPadButton(int pad, PadButton button, bool down) {
    if (pad < 0 || pad >= kMaxPads || button >= PadButton::Count) return;
    PadState& p = S().pads[static_cast<size_t>(pad)];
    p.connected = true;
    const size_t b = static_cast<size_t>(button);
    // Compares with the old state, so it must run before the next line stores the new one.
    if (down && !p.buttons[b]) p.pressed[b] = true;
    p.buttons[b] = down;
    // Pad A/B/X/Y also read as the joystick buttons 0..3 of the key codes.
    if (button <= PadButton::Y && pad == 0)
        InjectKey(static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + static_cast<int>(b)), down);
}

void Input::InjectPadAxis(int pad, PadAxis axis, float value) {
    if (pad < 0 || pad >= kMaxPads || axis >= PadAxis::Count) return;
    PadState& p = S().pads[static_cast<size_t>(pad)];
    p.connected = true;
    p.axes[static_cast<size_t>(axis)] = value;
}

// ---- Handheld
namespace {
int gVibrateCount = 0;
Handheld::RumbleFn gRumble = nullptr;
}  // namespace

// Counts the call even when no rumble function is installed or no pad can play it.
void Handheld::Vibrate() {
    ++gVibrateCount;
    if (gRumble) gRumble(0.4f);
}
int Handheld::vibrateCount() { return gVibrateCount; }
void Handheld::ResetRecord() { gVibrateCount = 0; }
void Handheld::SetRumble(RumbleFn fn) { gRumble = fn; }

// ---- Screen
namespace {
int gScreenW = 540;
int gScreenH = 960;
}  // namespace
int Screen::width() { return gScreenW; }
int Screen::height() { return gScreenH; }
// A size of 0 or less becomes 1, so code that divides by the width or height has a nonzero value.
void Screen::SetSize(int width, int height) {
    gScreenW = std::max(1, width);
    gScreenH = std::max(1, height);
}
float Screen::dpi() { return 160.0f; }

}  // namespace engine
