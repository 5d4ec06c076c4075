#pragma once
#include "engine/Component.h"
#include "engine/ui/EventHandlers.h"

namespace tumble {

/// Click sound for any widget: a press plays the tap clip, or the refusal clip on a disabled button.
class UIEventWithAudio : public engine::Component,
                         public engine::ui::IPointerDownHandler,
                         public engine::ui::IPointerClickHandler,
                         public engine::ui::IPointerEnterHandler,
                         public engine::ui::IPointerExitHandler {
public:
    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerClick(engine::ui::PointerEventData&) override {}
    void OnPointerEnter(engine::ui::PointerEventData&) override {}
    void OnPointerExit(engine::ui::PointerEventData&) override {}
    void PlayAudio(int index);

    /// Gives every button under root (itself included, hidden ones too) the click sound, once.
    static void AttachToButtons(engine::Object& root);
};

}  // namespace tumble
