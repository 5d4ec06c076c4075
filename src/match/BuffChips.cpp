/*
 * Makes chips on request and restacks the shown ones on every late update, working downwards from
 * the column's top.
 */
#include "match/BuffChips.h"

#include "engine/Object.h"
#include "engine/ui/RectTransform.h"

namespace tumble {

engine::Object* BuffChips::Take() {
    if (!makeChip) return nullptr;
    engine::Object* chip = makeChip(object());
    if (!chip) return nullptr;
    chips_.emplace_back(chip);
    LateUpdate();
    return chip;
}

void BuffChips::LateUpdate() {
    float y = 0.0f;
    for (const engine::Handle<engine::Object>& handle : chips_) {
        engine::Object* chip = handle.Get();
        // A hidden or destroyed chip takes no room: with a pitch of 88 and the second of three
        // hidden, the third stands at -88.
        if (!chip || !chip->activeSelf()) continue;
        if (auto* rect = chip->GetComponent<engine::ui::RectTransform>()) {
            const engine::Vector2 at = rect->anchoredPosition();
            if (at.y != y) rect->SetAnchoredPosition({at.x, y});
        }
        y -= pitch;
    }
}

}  // namespace tumble
