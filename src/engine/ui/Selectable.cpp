/*
 * Turns a widget's hover, press and interactable state into a tint on its target graphic. The
 * pointer handlers and setters change a flag and then call UpdateVisual, which works out the state
 * afresh through currentState and IsInteractable. Since the result is not stored, the tint follows
 * a change in a canvas group at the next UpdateVisual call.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void Selectable::Awake() {
    if (targetGraphic.IsUnset()) targetGraphic = GetComponent<Graphic>();
    UpdateVisual();
}

void Selectable::OnDisable() {
    pointerInside_ = false;
    pointerDown_ = false;
    UpdateVisual();
}

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    UpdateVisual();
}

bool Selectable::IsInteractable() const {
    if (!interactable_) return false;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        for (CanvasGroup* g : t->object().GetComponents<CanvasGroup>()) {
            // A disabled group neither blocks nor ends the walk towards the root.
            if (!g->enabled()) continue;
            if (!g->interactable) return false;
            // Tested after interactable, so a group that ignores its parents can still block its
            // own children.
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

Selectable::State Selectable::currentState() const {
    // The order sets the precedence: a press held while the pointer leaves the widget stays
    // Pressed, because leaving clears only the hover flag.
    if (!IsInteractable()) return State::Disabled;
    if (pointerDown_) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

void Selectable::UpdateVisual() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    if (transition == Transition::None) {
        g->tint = Color::White();
        return;
    }
    Color c = colors.normalColor;
    switch (currentState()) {
    case State::Normal: c = colors.normalColor; break;
    case State::Highlighted: c = colors.highlightedColor; break;
    case State::Pressed: c = colors.pressedColor; break;
    case State::Disabled: c = colors.disabledColor; break;
    }
    // The multiplier scales alpha as well: 0.5 on opaque white gives 0.5 in all four channels.
    const float m = colors.colorMultiplier;
    g->tint = {c.r * m, c.g * m, c.b * m, c.a * m};
}

void Selectable::OnPointerDown(PointerEventData&) {
    // A press on a blocked widget is not recorded, so it does not appear as Pressed if the widget
    // becomes interactable while the pointer is still held.
    if (IsInteractable()) pointerDown_ = true;
    UpdateVisual();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    UpdateVisual();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    UpdateVisual();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    UpdateVisual();
}

}  // namespace engine::ui
