#pragma once
#include <functional>
#include <string_view>

#include "engine/Mathf.h"

namespace engine {

/// A pointer's phase as the window reports it to the interface.
enum class PointerPhase { Down, Move, Up };

/// Editing and panel keys: the focused input field gets them first; Return, Escape and the space
/// bar then go to the panel in front (its main button, back button and check box).
enum class EditKey { Backspace, Enter, Escape, Space };

/// Where the window's event pump sends what the interface consumes, besides Input. The platform
/// layer sits below the interface, so it never calls the interface's event system itself: the
/// application's window loop connects the two. An empty slot drops its events.
struct InterfaceEventSink {
    /// Pointer 0 is the mouse, 1.. are touches; position in window pixels, origin top-left, y down.
    std::function<void(int pointerId, PointerPhase phase, Vector2 windowPixel)> pointer;
    std::function<void(std::string_view utf8)> text;
    std::function<void(EditKey key)> editKey;
};

}  // namespace engine
