#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

/// A push button: onClick is raised by a click (press and release over it) while it is active
/// and interactable. Derived buttons override the pointer handlers and call these first.
class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;
    void OnPointerClick(PointerEventData& data) override;
    /// Raises onClick as a click would (same conditions).
    void Press();
};

}  // namespace engine::ui
