/*
 * Turns raw pointer and key input into handler calls on interface objects. Each pointer event is
 * hit tested against the canvases in reverse draw order, then updates that pointer's hovered chain
 * and its press, click and drag targets, which persist between calls as handles. Keys go to the
 * selected object first and to the front panel only if nothing there takes them. All of it shares
 * one static State, which a world reset clears.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/Object.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PanelKeys.h"
#include "engine/platform/Input.h"

namespace engine::ui {

namespace {

struct PointerState {
    PointerEventData data;
    Handle<Object> press, click, drag;
    std::vector<Handle<Object>> hovered;  ///< hit object first, then its parents
    bool down = false;
};

struct State {
    std::map<int, PointerState> pointers;
    Handle<Object> selected;
    float dragThreshold = 10.0f;
    int resetListener = -1;
};

State& S() {
    static State s;
    // Registered on first use. Reset leaves resetListener alone, so the listener is added only
    // once.
    if (s.resetListener < 0) s.resetListener = World::AddResetListener([] { EventSystem::Reset(); });
    return s;
}

/// Calls `fn` on every enabled component of the object implementing T; returns true if any did.
template <class T, class Fn>
bool Execute(Object* o, Fn&& fn) {
    if (!o || !o->activeInHierarchy()) return false;
    // Targets are gathered as handles before any call, because a handler may destroy or disable
    // components while the list is walked; each one is checked again just before its turn.
    std::vector<Handle<Component>> targets;
    for (auto& c : o->components())
        if (CachedCast<T>(c.get()) && c->enabled()) targets.emplace_back(c.get());
    for (auto& h : targets)
        if (Component* c = h.Get(); c && c->isActiveAndEnabled()) fn(*CachedCast<T>(c));
    // True once a target was found, even if an earlier handler removed it before its turn.
    return !targets.empty();
}

template <class T>
bool Handles(const Object* o) {
    if (!o) return false;
    for (auto& c : o->components())
        if (CachedCast<T>(c.get()) && c->enabled()) return true;
    return false;
}

/// Nearest object from `o` upwards with a handler of T.
template <class T>
Object* HandlerOf(Object* o) {
    for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
        if (Handles<T>(&t->object())) return &t->object();
    return nullptr;
}

std::vector<Handle<Object>> ChainOf(Object* o) {
    std::vector<Handle<Object>> out;
    for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent()) out.emplace_back(&t->object());
    return out;
}

bool Contains(const std::vector<Handle<Object>>& list, const Handle<Object>& h) {
    return std::find(list.begin(), list.end(), h) != list.end();
}

// Exits run from the hit object outwards, enters from the root inwards, and shared parents get
// neither. Moving from child B to child C of the same parent sends exit to B and enter to C only.
// The new chain is stored before the calls, so handlers see the updated pointerEnter.
void UpdateHover(PointerState& p, Object* hit) {
    auto next = ChainOf(hit);
    const auto previous = p.hovered;
    p.hovered = next;
    p.data.pointerEnter = hit;
    for (const auto& h : previous)
        if (!Contains(next, h))
            Execute<IPointerExitHandler>(h.Get(), [&](IPointerExitHandler& x) { x.OnPointerExit(p.data); });
    for (auto it = next.rbegin(); it != next.rend(); ++it)
        if (!Contains(previous, *it))
            Execute<IPointerEnterHandler>(it->Get(), [&](IPointerEnterHandler& x) { x.OnPointerEnter(p.data); });
}

void Deselect() {
    State& s = S();
    Object* old = s.selected.Get();
    // Cleared before the call, so currentSelected() is already null inside OnDeselect.
    s.selected.Reset();
    Execute<IDeselectHandler>(old, [](IDeselectHandler& x) { x.OnDeselect(); });
}

bool InSubtree(const Object& o, const Transform& root) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (t == &root) return true;
    return false;
}

/// The draw position from which rays count: the first graphic of the panel in front (PanelKeys),
/// so nothing drawn before it takes a hit while it is shown; 0 without such a panel, or when the
/// panel draws nothing itself to stand on.
size_t ModalFloor(const std::vector<UiVisit>& visible) {
    const PanelKeys* front = PanelKeys::Topmost();
    if (!front) return 0;
    const Transform& root = front->transform();
    for (size_t i = 0; i < visible.size(); ++i)
        if (InSubtree(visible[i].graphic->object(), root)) return i;
    return 0;
}

}  // namespace

Object* EventSystem::RaycastTopmost(Vector2 windowPixel) {
    Canvas::UpdateLayout();
    const auto visible = Canvas::CollectVisible();
    const size_t floor = ModalFloor(visible);
    // Walks from the last drawn down to the floor inclusive: with 5 visible graphics and floor 2
    // it tests 4, 3, 2.
    for (size_t i = visible.size(); i-- > floor;) {
        const UiVisit& v = visible[i];
        if (!v.graphic->raycastTarget || !v.blocksRaycasts) continue;
        // A negative clip width means no scissor; otherwise pixels outside it miss, and those on
        // its edges still count.
        if (v.clip.z >= 0 && (windowPixel.x < v.clip.x || windowPixel.x > v.clip.x + v.clip.z ||
                              windowPixel.y < v.clip.y || windowPixel.y > v.clip.y + v.clip.w))
            continue;
        if (v.graphic->Raycast(windowPixel)) return &v.graphic->object();
    }
    return nullptr;
}

void EventSystem::InjectPointer(int pointerId, PointerPhase phase, Vector2 windowPixel) {
    State& s = S();
    PointerState& p = s.pointers[pointerId];
    p.data.pointerId = pointerId;
    // Must be taken before position is overwritten. A press gets zero instead, as the distance
    // from the pointer's earlier place is not a drag movement.
    p.data.delta = windowPixel - p.data.position;
    if (phase == PointerPhase::Down) p.data.delta = Vector2(0.0f);
    p.data.position = windowPixel;
    Object* hit = RaycastTopmost(windowPixel);
    // Turns the handles back into the plain pointers handlers read, so a destroyed target shows as
    // null. Needed again whenever press or drag changes.
    const auto refresh = [&p] {
        p.data.pointerPress = p.press.Get();
        p.data.pointerDrag = p.drag.Get();
    };

    switch (phase) {
    case PointerPhase::Down: {
        UpdateHover(p, hit);
        p.down = true;
        p.data.pressPosition = windowPixel;
        p.data.dragging = false;
        p.data.eligibleForClick = true;
        Object* pressed = HandlerOf<IPointerDownHandler>(hit);
        Object* clickTarget = HandlerOf<IPointerClickHandler>(hit);
        // An object that handles only clicks still becomes the press target, which the focus and
        // drag checks below compare against.
        if (!pressed) pressed = clickTarget;
        p.press = pressed;
        p.click = clickTarget;
        p.drag = HandlerOf<IDragHandler>(hit);
        // Focus is dropped before OnPointerDown, leaving the pressed object free to select itself
        // in that call. A press on the selected object keeps it.
        if (s.selected && s.selected.Get() != pressed && s.selected.Get() != clickTarget) Deselect();
        refresh();
        Execute<IPointerDownHandler>(p.press.Get(), [&](IPointerDownHandler& x) { x.OnPointerDown(p.data); });
        break;
    }
    case PointerPhase::Move: {
        UpdateHover(p, hit);
        refresh();
        if (!p.down) break;
        if (!p.data.dragging && p.drag) {
            const Vector2 moved = windowPixel - p.data.pressPosition;
            // Compares squared lengths: with threshold 10, a move of (6, 8) gives 100 against 100
            // and starts the drag.
            if (glm::dot(moved, moved) >= s.dragThreshold * s.dragThreshold) {
                Execute<IBeginDragHandler>(p.drag.Get(), [&](IBeginDragHandler& x) { x.OnBeginDrag(p.data); });
                p.data.dragging = true;
                // When a parent takes the drag, such as a scrolling area around a button, the
                // pressed object gets its PointerUp now and loses the click. If one object is
                // both, it keeps the press and can still be clicked on release.
                if (p.press.Get() != p.drag.Get()) {
                    Execute<IPointerUpHandler>(p.press.Get(), [&](IPointerUpHandler& x) { x.OnPointerUp(p.data); });
                    p.data.eligibleForClick = false;
                    p.press.Reset();
                    p.click.Reset();
                    refresh();
                }
            }
        }
        if (p.data.dragging)
            Execute<IDragHandler>(p.drag.Get(), [&](IDragHandler& x) { x.OnDrag(p.data); });
        break;
    }
    case PointerPhase::Up: {
        UpdateHover(p, hit);
        refresh();
        // A release without a recorded press, for instance after Reset, only updates hover.
        if (!p.down) break;
        Execute<IPointerUpHandler>(p.press.Get(), [&](IPointerUpHandler& x) { x.OnPointerUp(p.data); });
        // Handlers are compared, not hit graphics, so pressing a button's label and releasing on
        // its background is still a click.
        Object* releasedOver = HandlerOf<IPointerClickHandler>(hit);
        if (p.data.eligibleForClick && p.click && p.click.Get() == releasedOver)
            Execute<IPointerClickHandler>(p.click.Get(), [&](IPointerClickHandler& x) { x.OnPointerClick(p.data); });
        if (p.data.dragging)
            Execute<IEndDragHandler>(p.drag.Get(), [&](IEndDragHandler& x) { x.OnEndDrag(p.data); });
        p.down = false;
        p.data.dragging = false;
        p.data.eligibleForClick = false;
        p.press.Reset();
        p.click.Reset();
        p.drag.Reset();
        refresh();
        // A lifted touch hovers over nothing, so its chain gets exits and its state goes; p must
        // not be used after the erase. Pointer 0 stays, since a mouse keeps hovering.
        if (pointerId != 0) {
            UpdateHover(p, nullptr);
            s.pointers.erase(pointerId);
        }
        break;
    }
    }
}

void EventSystem::InjectText(std::string_view utf8) {
    Execute<ITextInputHandler>(S().selected.Get(), [&](ITextInputHandler& x) { x.OnTextInput(utf8); });
}

void EventSystem::InjectKey(EditKey key) {
    // A selected text handler takes every key, even one it ignores, so panels get none while a
    // field is being edited.
    if (Execute<ITextInputHandler>(S().selected.Get(), [&](ITextInputHandler& x) { x.OnEditKey(key); })) return;
    if (!PanelKeys::Dispatch(key)) return;
    // The panel answered the key: the game under it must not act on the same press.
    switch (key) {
    case EditKey::Enter: Input::UseKeyDown(KeyCode::Return); break;
    case EditKey::Escape: Input::UseKeyDown(KeyCode::Escape); break;
    case EditKey::Space: Input::UseKeyDown(KeyCode::Space); break;
    case EditKey::Backspace: break;
    }
}

Object* EventSystem::currentSelected() { return S().selected.Get(); }

void EventSystem::SetSelected(Object* object) {
    State& s = S();
    if (s.selected.Get() == object) return;
    Deselect();
    s.selected = object;
    Execute<ISelectHandler>(object, [](ISelectHandler& x) { x.OnSelect(); });
}

bool EventSystem::IsPointerOverGameObject() {
    // Tests the hit object's handle, so a pointer over something since destroyed does not count.
    for (auto& [id, p] : S().pointers)
        if (!p.hovered.empty() && p.hovered.front()) return true;
    return false;
}

float EventSystem::dragThreshold() { return S().dragThreshold; }
void EventSystem::SetDragThreshold(float pixels) { S().dragThreshold = std::max(0.0f, pixels); }

// Drops state silently: no exit, drag end or deselect calls are sent.
void EventSystem::Reset() {
    State& s = S();
    s.pointers.clear();
    s.selected.Reset();
    s.dragThreshold = 10.0f;
}

}  // namespace engine::ui
