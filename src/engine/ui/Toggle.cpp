/*
 * Implements the on/off switch and the group that keeps its toggles exclusive. Clicks and setters
 * meet in Toggle::Set, which may refuse, then stores the state, shows or hides the graphic, has
 * the group switch the others off, and raises the event last. The group switches toggles off
 * through SetIsOn, so control passes back into Set for each of them.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

ToggleGroup* Toggle::group() const { return group_.Get(); }

void Toggle::SetGroup(ToggleGroup* g) {
    if (auto* old = group_.Get()) old->Unregister(this);
    group_ = g;
    if (g) {
        g->Register(this);
        // A toggle that joins while on takes over, and the others in the group go off.
        if (isOn_) g->NotifyToggleOn(this);
    }
}

void Toggle::OnEnable() {
    if (auto* c = graphic.Get()) c->SetEnabled(isOn_);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* g = group_.Get();
    // Refuses to switch off the last toggle that is on when the group requires one.
    if (!on && g && !g->allowSwitchOff && isOn_ && g->ActiveToggles().size() == 1) return;
    if (isOn_ == on) return;
    isOn_ = on;
    if (auto* c = graphic.Get()) c->SetEnabled(on);
    // The others go off with their events raised, even when this toggle was set without notifying.
    if (on && g) g->NotifyToggleOn(this);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& h : toggles_)
        if (Toggle* t = h.Get(); t && t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff() {
    const bool saved = allowSwitchOff;
    // Lifted for the loop, since Set would otherwise refuse the last toggle; the saved setting is
    // put back afterwards.
    allowSwitchOff = true;
    for (Toggle* t : ActiveToggles()) t->SetIsOn(false);
    allowSwitchOff = saved;
}

void ToggleGroup::Register(Toggle* t) {
    // A duplicate entry would be counted twice by ActiveToggles and defeat the test for a single
    // active toggle in Set.
    if (std::find(toggles_.begin(), toggles_.end(), Handle<Toggle>(t)) == toggles_.end()) toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) { std::erase(toggles_, Handle<Toggle>(t)); }

void ToggleGroup::NotifyToggleOn(Toggle* on) {
    const bool saved = allowSwitchOff;
    allowSwitchOff = true;
    for (Toggle* t : ActiveToggles())
        if (t != on) t->SetIsOn(false);
    allowSwitchOff = saved;
}

}  // namespace engine::ui
