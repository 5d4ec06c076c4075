#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {
class ScrollRect;
}

namespace tumble {

/// Passes drags that start on its object to the shop list, so the whole panel scrolls it.
class UScrollbarController : public engine::Component,
                             public engine::ui::IBeginDragHandler,
                             public engine::ui::IDragHandler,
                             public engine::ui::IEndDragHandler {
public:
    engine::Handle<engine::ui::ScrollRect> DragScorll;

    void Start() override;
    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;
};

}  // namespace tumble
