#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine::ui {
class Button;
}

namespace tumble {

/// The match's restart dialog: confirm plays the same stage again through the boot scene (the
/// chosen stage is kept there), cancel closes the dialog; either way the match runs again.
class ReloadSceneManagerView : public engine::Component {
public:
    bool visible = false;
    engine::Handle<engine::Object> uiView;
    engine::Handle<engine::ui::Button> sumitBtn;
    engine::Handle<engine::ui::Button> cancelBtn;

    void Start() override;
    /// Empties the score list and loads the boot scene, then closes the dialog.
    void onSumitClick();
    /// Hides the dialog and gives the match's time back.
    void onCancleClick();
};

}  // namespace tumble
