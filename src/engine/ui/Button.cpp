/*
 * Sends pointer clicks through Press(), so both share one check before onClick.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine::ui
