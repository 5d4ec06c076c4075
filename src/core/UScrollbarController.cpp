/*
 * Looks up the shop's scroll view by its scene path once, in Start, and forwards all three drag
 * phases to it, so the list sees a complete gesture. When the lookup finds nothing, drags are
 * ignored.
 */
#include "core/UScrollbarController.h"

#include "engine/Object.h"
#include "engine/ui/ScrollRect.h"

namespace tumble {

void UScrollbarController::Start() {
    if (engine::Object* list = engine::Object::Find("Canvas/Shop/Scroll View"))
        DragScorll = list->GetComponent<engine::ui::ScrollRect>();
}

void UScrollbarController::OnBeginDrag(engine::ui::PointerEventData& data) {
    if (auto* s = DragScorll.Get()) s->OnBeginDrag(data);
}

void UScrollbarController::OnDrag(engine::ui::PointerEventData& data) {
    if (auto* s = DragScorll.Get()) s->OnDrag(data);
}

void UScrollbarController::OnEndDrag(engine::ui::PointerEventData& data) {
    if (auto* s = DragScorll.Get()) s->OnEndDrag(data);
}

}  // namespace tumble
