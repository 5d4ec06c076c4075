#pragma once
#include <string_view>

#include "engine/Mathf.h"
#include "engine/platform/InterfaceEvents.h"

namespace engine {
class Object;
}

namespace engine::ui {

using engine::EditKey;
using engine::PointerPhase;

/// What a handler learns about a pointer (one per pointer id, alive while the pointer exists).
/// Positions in window pixels, origin top-left, y down.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position{0.0f};
    Vector2 pressPosition{0.0f};
    Vector2 delta{0.0f};           ///< movement since the previous event of this pointer
    bool dragging = false;
    bool eligibleForClick = false;
    Object* pointerEnter = nullptr;  ///< topmost hit under the pointer (valid during the call)
    Object* pointerPress = nullptr;  ///< object that took the press (valid during the call)
    Object* pointerDrag = nullptr;   ///< object receiving the drag (valid during the call)
};

/// The pointer event system: one for mouse and touch (the mouse is pointer 0 acting as a finger).
///
/// Delivery (all synchronous, inside the Inject call, main thread):
/// - Down: hit test topmost-first over every active canvas (higher sortingOrder first, then
///   later draw order first); only graphics with raycastTarget, inside their canvas group's
///   blocksRaycasts, count. While a panel with PanelKeys is in front, it is modal: graphics
///   drawn before it take no hits, so a press outside it reaches nothing. The hit object and
///   its parents are searched for the nearest pointer-down handler (it becomes the press
///   target, also the click target if it or a parent handles clicks), and for the nearest drag
///   handler.
/// - Move: enter/exit on the hovered chain; once the pointer has moved dragThreshold pixels from
///   its press, BeginDrag then Drag on the drag target; later moves call Drag.
/// - Up: PointerUp on the press target, Click when released over the same click target, EndDrag
///   when dragging; for touches (pointerId != 0) exit is sent too.
/// Handlers decide interactability themselves (a non-interactable button ignores the calls).
/// Handlers may destroy objects; the system holds handles and skips targets that are gone.
class EventSystem {
public:
    /// Feeds one pointer event (window pixels). Called by the platform pump or by tests.
    static void InjectPointer(int pointerId, PointerPhase phase, Vector2 windowPixel);
    /// Text typed on the keyboard (UTF-8), delivered to the focused input field.
    static void InjectText(std::string_view utf8);
    /// An editing or panel key: to the focused input field when one is focused, else to the
    /// panel in front (PanelKeys); a key a panel took is used up in Input for this frame.
    static void InjectKey(EditKey key);

    /// Topmost object under a window pixel that takes raycasts, or nullptr (also for a pixel
    /// over what the panel in front covers).
    static Object* RaycastTopmost(Vector2 windowPixel);
    /// The object that holds keyboard focus (an input field being edited), or nullptr.
    static Object* currentSelected();
    static void SetSelected(Object* object);
    /// True when some pointer's last position is over an interface object that takes rays.
    static bool IsPointerOverGameObject();

    /// Pixels a pressed pointer must travel before a drag begins (default 10).
    static float dragThreshold();
    static void SetDragThreshold(float pixels);

    /// Forgets every pointer and the focus (also done on World::Reset).
    static void Reset();
};

}  // namespace engine::ui
