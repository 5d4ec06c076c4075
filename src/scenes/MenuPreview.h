#pragma once

namespace engine {
class Object;
}

namespace tumble {

class MainPlayAndStageController;

/// Builds the menu's 3D preview: a posed figure that wears the equipped skin (with the skins'
/// head looks beside it, hidden), a stand with one copy of every ball look, the light and the
/// camera that draws them into the band of the screen the menu leaves free. Returns the
/// controller that shows the equipped items.
MainPlayAndStageController* BuildMenuPreview();

}  // namespace tumble
