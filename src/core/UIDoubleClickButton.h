#pragma once
#include <cstdint>

#include "engine/ui/Button.h"

namespace tumble {

/// A button that also raises an event for two presses less than 400 ms apart. Press times come
/// from the wall clock, so tests inject them through WallClock::SetSource.
class UIDoubleClickButton : public engine::ui::Button {
public:
    using DoubleClickedEvent = engine::ui::UiEvent<>;

    DoubleClickedEvent m_onDoubleClick;
    /// Press instants in ms since 1970; 0 means unset.
    int64_t m_firstTime = 0;
    int64_t m_secondTime = 0;

    DoubleClickedEvent& onDoubleClick() { return m_onDoubleClick; }

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;
    void OnPointerExit(engine::ui::PointerEventData& data) override;
    void Press();
    void resetTime();
};

}  // namespace tumble
