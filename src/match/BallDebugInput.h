#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine::ui {
class InputField;
}

namespace tumble {

/// Debug builds only: two fields on the match HUD. An item id typed into the ball field hands the
/// player one ball of that catalogue item (the held one is swapped for it); the tower field only
/// logs what was typed.
///
/// Owned by the HUD canvas; the fields belong to the HUD.
class BallDebugInput : public engine::Component {
public:
    engine::Handle<engine::ui::InputField> ballInput;
    engine::Handle<engine::ui::InputField> towerInput;

    /// Attaches both fields' end of editing.
    void Start() override;

    void BallInput_End(const std::string& name);
    void TowerInput_End(const std::string& name);
};

}  // namespace tumble
