/*
 * Records the first and second press, and judges the pair when the pointer is released. Leaving
 * the button clears both times, so a pair must happen without an exit between.
 */
#include "core/UIDoubleClickButton.h"

#include "engine/WallClock.h"

namespace tumble {

namespace {
constexpr int64_t kDoublePressMillis = 400;
}

void UIDoubleClickButton::OnPointerDown(engine::ui::PointerEventData& data) {
    Button::OnPointerDown(data);
    const int64_t now = engine::WallClock::Now().unixMillis;
    if (m_firstTime == 0) m_firstTime = now;
    else m_secondTime = now;
}

void UIDoubleClickButton::OnPointerUp(engine::ui::PointerEventData& data) {
    Button::OnPointerUp(data);
    if (m_firstTime != 0 && m_secondTime != 0) {
        // The gap runs from press to press: presses at 1000 and 1350 ms raise the event, 1000 and
        // 1400 do not.
        if (m_secondTime - m_firstTime < kDoublePressMillis) m_onDoubleClick.Invoke();
        resetTime();
    }
}

void UIDoubleClickButton::OnPointerExit(engine::ui::PointerEventData& data) {
    Button::OnPointerExit(data);
    resetTime();
}

void UIDoubleClickButton::Press() {
    m_onDoubleClick.Invoke();
    resetTime();
}

void UIDoubleClickButton::resetTime() {
    m_firstTime = 0;
    m_secondTime = 0;
}

}  // namespace tumble
