/*
 * Owns the SDL window, its OpenGL context and up to four game controllers, and turns SDL events
 * into the engine's own. PumpEvents passes each waiting event to HandleEvent, which feeds Input
 * for the game and the installed sink for the interface; the two use opposite y directions.
 * Input::NewFrame must run before the pump in each frame. Open undoes its earlier steps when a
 * later one fails, and Close releases everything so that the window can be opened again. The
 * window state, the sink and the receiver for a lost display are function-local statics shared by
 * these functions.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include <dlfcn.h>

#include <array>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Log.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"

namespace engine {
namespace {

constexpr int kMaxPads = 4;

// `window` doubles as the open flag: it is null whenever Open has not succeeded or Close has run.
// An index in `pads` is also the pad number used in Input, so a pad keeps its number while others
// come and go.
struct WindowState {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::array<SDL_GameController*, kMaxPads> pads{};
    bool quit = false;
};

WindowState& W() {
    static WindowState w;
    return w;
}

// Takes SDL's instance id, which stays with a controller while it is connected, and not the device
// index used for opening it. Returns -1 for a controller that holds no slot, and callers then
// ignore the event.
int PadSlotOf(SDL_JoystickID id) {
    for (int i = 0; i < kMaxPads; ++i) {
        SDL_GameController* c = W().pads[static_cast<size_t>(i)];
        if (c && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id) return i;
    }
    return -1;
}

// Runs every open pad at about three quarters of full strength (0xC000 of 0xFFFF) on both motors,
// and succeeds if at least one accepts. Seconds become milliseconds: 0.4 gives 400.
bool Rumble(float seconds) {
    bool any = false;
    for (SDL_GameController* c : W().pads)
        if (c && SDL_GameControllerRumble(c, 0xC000, 0xC000, static_cast<Uint32>(seconds * 1000.0f)) == 0) any = true;
    return any;
}

// Letters and digits have the same ASCII values in both enums and can be cast directly. A key
// without a counterpart gives None, which HandleEvent does not inject.
KeyCode MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(k);
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(k);
    switch (k) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_LESS: return KeyCode::Less;
        case SDLK_GREATER: return KeyCode::Greater;
        case SDLK_KP_MULTIPLY: return KeyCode::KeypadMultiply;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        default: break;
    }
    // Both enums number F1 to F12 without gaps, so the offset carries over: F5 is 4 past F1 and
    // becomes 282 + 4 = 286.
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    return KeyCode::None;
}

// Count stands for "no such button"; HandleEvent checks for it before injecting. MapPadAxis
// follows the same rule.
PadButton MapPadButton(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE: return PadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DPadRight;
        default: return PadButton::Count;
    }
}

PadAxis MapPadAxis(Uint8 a) {
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX: return PadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY: return PadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX: return PadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY: return PadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return PadAxis::TriggerLeft;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return PadAxis::TriggerRight;
        default: return PadAxis::Count;
    }
}

// SDL reports window pixels top-left y down; Input uses bottom-left y up.
Vector2 ToInput(float x, float y) { return Vector2(x, static_cast<float>(Screen::height()) - y); }

// Asks for the drawable size, which can exceed the window size on a high-density display. It needs
// an open window.
void UpdateSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(W().window, &w, &h);
    Screen::SetSize(w, h);
}

InterfaceEventSink& Sink() {
    static InterfaceEventSink sink;
    return sink;
}

// The one place platform pointer events reach the interface (pointer 0 = mouse, touches 1..).
void FeedPointer(int pointerId, PointerPhase phase, Vector2 topLeftPixel) {
    if (Sink().pointer) Sink().pointer(pointerId, phase, topLeftPixel);
}
void SendEditKey(EditKey key) {
    if (Sink().editKey) Sink().editKey(key);
}
void SendText(std::string_view utf8) {
    if (Sink().text) Sink().text(utf8);
}

// Holds the callback for a broken display connection; it is empty until SetDisplayLostReceiver is
// called.
std::function<void()>& DisplayLost() {
    static std::function<void()> receiver;
    return receiver;
}

// The X library's reaction to a broken connection is to call exit() from inside the call that
// met it: static objects are then destroyed while a frame still holds them, and a destructor
// walking freed tables can spin for ever. Its handler is replaced with ours, which never returns.
int OnDisplayConnectionLost(void* /*display*/) {
    // The receiver may touch the display again and land back in this handler. The flag is set
    // before the call, so the second entry skips the receiver and goes straight to the exit.
    static bool ending = false;
    if (!ending) {
        ending = true;
        if (DisplayLost()) DisplayLost()();
    }
    // Ends the process without running static destructors or atexit handlers, so anything that
    // must be saved has to be finished by the receiver.
    std::_Exit(1);
}

// Applies only when SDL runs on X11; with any other video driver it returns at once. SDL's video
// part must already be running, since the driver name is null before that.
void WatchDisplayConnection() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string_view(driver) != "x11") return;
    // SDL loads the X library itself; the handler is set in that same, already loaded copy.
    void* x11 = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    // RTLD_NOLOAD gives a handle only if the library is already in the process. That handle is an
    // extra reference, and the dlclose at the end drops just that one, so SDL's copy stays loaded
    // with the handler in place.
    if (!x11) return;
    using IoErrorHandler = int (*)(void*);
    using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);
    if (auto set = reinterpret_cast<SetIoErrorHandler>(::dlsym(x11, "XSetIOErrorHandler"))) {
        set(&OnDisplayConnectionLost);
    } else {
        Log::Warn("Window", "cannot watch the display connection: the X library has no I/O error handler");
    }
    ::dlclose(x11);
}

void HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: W().quit = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            // Auto-repeat never reaches Input. Only backspace is passed on, so holding it keeps
            // deleting text in an input field.
            if (down && e.key.repeat) {
                if (e.key.keysym.sym == SDLK_BACKSPACE) SendEditKey(EditKey::Backspace);
                break;
            }
            KeyCode k = MapKey(e.key.keysym.sym);
            // Input learns of the press before the interface does, so a receiver that calls
            // Input::UseKeyDown finds an edge to remove; in the other order the press would be
            // added afterwards.
            if (k != KeyCode::None) Input::InjectKey(k, down);
            if (down) {
                if (k == KeyCode::Backspace) SendEditKey(EditKey::Backspace);
                if (k == KeyCode::Return) SendEditKey(EditKey::Enter);
                if (k == KeyCode::Escape) SendEditKey(EditKey::Escape);
                if (k == KeyCode::Space) SendEditKey(EditKey::Space);
            }
            break;
        }
        case SDL_TEXTINPUT: SendText(e.text.text); break;
        case SDL_MOUSEMOTION:
            // SDL can produce mouse events from touches. They are skipped here and in the button
            // case, because the finger events already report the same contact.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Input::InjectMouseMove(ToInput(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            FeedPointer(0, PointerPhase::Move, Vector2(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // Every button other than left and right, including extra side buttons, counts as the
            // middle one.
            const int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            // The position goes first because the touch made from the left button begins at
            // Input's stored mouse position.
            Input::InjectMouseMove(ToInput(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            Input::InjectMouseButton(b, down);
            // The interface receives presses of the left button only; Input gets the others too.
            if (b == 0)
                FeedPointer(0, down ? PointerPhase::Down : PointerPhase::Up, Vector2(e.button.x, e.button.y));
            break;
        }
        case SDL_MOUSEWHEEL: Input::InjectMouseWheel(Vector2(e.wheel.preciseX, e.wheel.preciseY)); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window: 0.25 across a width of 540 is
            // pixel 135.
            const float x = e.tfinger.x * static_cast<float>(Screen::width());
            const float y = e.tfinger.y * static_cast<float>(Screen::height());
            const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            Input::InjectTouch(static_cast<long long>(e.tfinger.fingerId), phase, ToInput(x, y));
            const PointerPhase pp = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                        : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                                 : PointerPhase::Move;
            // Keeps the low 16 bits of the finger id and adds 1, so the result lies in 1..65536
            // and never collides with the mouse's 0.
            FeedPointer(1 + static_cast<int>(e.tfinger.fingerId & 0xffff), pp, Vector2(x, y));
            break;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            // Takes the first empty slot and stops there, even if opening fails. With all four
            // slots in use, a further pad is ignored.
            for (int i = 0; i < kMaxPads; ++i) {
                if (W().pads[static_cast<size_t>(i)]) continue;
                // In this event `which` is a device index, as SDL_GameControllerOpen expects; in
                // the other controller events it is the instance id that PadSlotOf looks up.
                W().pads[static_cast<size_t>(i)] = SDL_GameControllerOpen(e.cdevice.which);
                if (W().pads[static_cast<size_t>(i)]) Input::InjectPadConnected(i, true);
                break;
            }
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            // The slot has to be found before the controller is closed, since the lookup reads the
            // instance id from the open handle.
            const int slot = PadSlotOf(e.cdevice.which);
            if (slot >= 0) {
                SDL_GameControllerClose(W().pads[static_cast<size_t>(slot)]);
                W().pads[static_cast<size_t>(slot)] = nullptr;
                Input::InjectPadConnected(slot, false);
            }
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const int slot = PadSlotOf(e.cbutton.which);
            const PadButton b = MapPadButton(e.cbutton.button);
            if (slot >= 0 && b != PadButton::Count) Input::InjectPadButton(slot, b, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const int slot = PadSlotOf(e.caxis.which);
            const PadAxis a = MapPadAxis(e.caxis.axis);
            if (slot < 0 || a == PadAxis::Count) break;
            // Scales to -1..1. The lowest raw value, -32768, comes out slightly beyond -1, and
            // Input clamps it on reading.
            float v = static_cast<float>(e.caxis.value) / 32767.0f;
            if (a == PadAxis::LeftY || a == PadAxis::RightY) v = -v;  // SDL's y points down
            Input::InjectPadAxis(slot, a, v);
            break;
        }
        default: break;
    }
}

}  // namespace

bool Window::Open(const WindowSettings& settings) {
    WindowState& w = W();
    // A second call while the window is open succeeds without applying the new settings.
    if (w.window) return true;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        Log::Error("Window", std::string("SDL_Init failed: ") + SDL_GetError());
        return false;
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // These attributes must be set before SDL_CreateWindow, because the window's pixel format and
    // the context are chosen from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
    w.window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                                settings.height, flags);
    if (!w.window) {
        Log::Error("Window", std::string("cannot create the window: ") + SDL_GetError());
        // Shuts SDL down again so that a failed Open leaves nothing running and can be retried.
        SDL_Quit();
        return false;
    }
    w.context = SDL_GL_CreateContext(w.window);
    if (!w.context) {
        Log::Error("Window", std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError());
        SDL_DestroyWindow(w.window);
        // Without this reset, IsOpen would report a destroyed window as open and a later Open
        // would return early.
        w.window = nullptr;
        SDL_Quit();
        return false;
    }
    // A visible window waits for the display's refresh when swapping; a hidden one does not wait.
    SDL_GL_SetSwapInterval(settings.hidden ? 0 : 1);
    WatchDisplayConnection();
    // Clears a quit request from an earlier window, which would otherwise end the first PumpEvents
    // after reopening.
    w.quit = false;
    // Sets the real size right away, so Screen does not keep its old value until the first resize
    // event.
    UpdateSize();
    Handheld::SetRumble(&Rumble);
    SDL_StartTextInput();
    return true;
}

void Window::Close() {
    WindowState& w = W();
    if (!w.window) return;
    // Removed before the pads are closed; from here on Vibrate only counts its calls.
    Handheld::SetRumble(nullptr);
    // Iterates by reference so that the stored handles themselves become null. The controllers
    // must be closed before SDL_Quit ends their subsystem.
    for (SDL_GameController*& c : w.pads) {
        if (c) SDL_GameControllerClose(c);
        c = nullptr;
    }
    // The context goes before the window it was created for, and SDL itself goes last.
    SDL_GL_DeleteContext(w.context);
    SDL_DestroyWindow(w.window);
    w.context = nullptr;
    w.window = nullptr;
    SDL_Quit();
}

bool Window::IsOpen() { return W().window != nullptr; }

// Empties the whole queue, even after a quit event. False means that no window is open or that a
// quit has arrived, and the quit remains in force until the next Open.
bool Window::PumpEvents() {
    if (!W().window) return false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    return !W().quit;
}

// Replaces all three callbacks together. It works before Open as well, since the sink does not
// depend on the window.
void Window::SetInterfaceSink(InterfaceEventSink sink) { Sink() = std::move(sink); }

void Window::SetDisplayLostReceiver(std::function<void()> receiver) { DisplayLost() = std::move(receiver); }

void Window::SwapBuffers() {
    if (W().window) SDL_GL_SwapWindow(W().window);
}

// Reads the shared Screen size, so it returns a value even when no window is open.
int Window::width() { return Screen::width(); }
int Window::height() { return Screen::height(); }

}  // namespace engine
