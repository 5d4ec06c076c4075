#pragma once
#include "engine/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Graphic;
class ToggleGroup;

/// An on/off switch. A click flips it (while interactable); `graphic` (the check mark) is
/// shown only while on. In a group, turning one on turns the others off; with the group's
/// allowSwitchOff false, the one that is on cannot be clicked off. onValueChanged gets the
/// new value whenever it changes, also through SetIsOn.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    UiEvent<bool> onValueChanged;
    Handle<Graphic> graphic;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    /// Joins a group (nullptr leaves it).
    void SetGroup(ToggleGroup* group);
    ToggleGroup* group() const;

    void OnEnable() override;
    void OnPointerClick(PointerEventData& data) override;

private:
    void Set(bool on, bool notify);
    bool isOn_ = false;
    Handle<ToggleGroup> group_;
};

}  // namespace engine::ui
