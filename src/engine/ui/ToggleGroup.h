#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine::ui {

class Toggle;

/// At most one toggle of the group is on. Toggles join through Toggle::SetGroup.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    /// The toggles of the group that are on and still exist.
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    void SetAllTogglesOff();

    // Membership bookkeeping (Toggle calls these).
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyToggleOn(Toggle* t);

private:
    std::vector<Handle<Toggle>> toggles_;
};

}  // namespace engine::ui
