#pragma once

#include "engine/Color.h"

namespace engine {
class Object;
}  // namespace engine

namespace tumble {

class MainPlayAndStageController;

/// Builds the menu's 3D preview: a posed figure that wears the equipped skin (with the skins'
/// head looks beside it, hidden), a stand with one copy of every ball look, the light and the
/// camera that draws them into the band of the screen the menu leaves free. Returns the
/// controller that shows the equipped items.
MainPlayAndStageController* BuildMenuPreview();

/// Builds the shop's 3D skin preview (hidden): the posed figure named "body", its head looks
/// and its own camera, which draws over `window` (an interface object of the shop panel that
/// the panel leaves open) on `background` while the window and the preview are shown; `fill`
/// (inside the window) covers it whenever the preview is hidden. Returns the preview's root,
/// the shop's skin model.
engine::Object* BuildShopSkinPreview(engine::Object& window, engine::Object& fill, engine::Color background);

}  // namespace tumble
