#pragma once
#include <functional>
#include <string>

#include "engine/platform/InterfaceEvents.h"

namespace engine {

struct WindowSettings {
    std::string title = "Tumble Party";
    int width = 540;    ///< pixels; portrait by default
    int height = 960;
    bool hidden = false;  ///< no visible window (screenshots); the GL context works the same
    bool resizable = true;
};

/// The one application window with its OpenGL 3.3 core context, and the platform event pump.
///
/// Only the window's backend touches SDL. Open() initialises SDL video, game controllers and
/// the context, sets Screen's size and installs the pad rumble behind Handheld::Vibrate.
/// Main thread only; at most one window per process.
class Window {
public:
    /// False (logged) when SDL or the context cannot be created.
    static bool Open(const WindowSettings& settings);
    static void Close();
    static bool IsOpen();
    /// Delivers pending platform events to Input and to the interface sink. Returns false once
    /// the user asked to close the window. Call after Input::NewFrame().
    static bool PumpEvents();
    /// Replaces the receiver of pointer, text and editing-key events (kept across Open/Close).
    static void SetInterfaceSink(InterfaceEventSink sink);
    static void SwapBuffers();
    /// Called once when the connection to the display breaks (its X server went away), from
    /// inside whichever platform call met the break (the pump, a swap, a draw); nothing of the
    /// window works after it. The receiver may log and save, must not draw or pump, and ends the
    /// process; if it returns, the process ends at once with code 1. Either way the platform's
    /// own reaction (exit(), which destroys the static objects under a frame that is still
    /// running) never comes. Kept across Open/Close.
    static void SetDisplayLostReceiver(std::function<void()> receiver);
    /// Drawable size in pixels (equals Screen's size).
    static int width();
    static int height();
};

}  // namespace engine
