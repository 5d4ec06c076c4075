#pragma once

namespace tumble {

/// Builds the menu scene (build index 1): the 3D preview of the equipped skin and ball, the mode
/// chooser with its mode cards, mode button and panel, the name field and the start button, the
/// statistics overlay, the menu music's holder and the lobby tip. The lobby around it comes later.
void BuildMenuScene();

}  // namespace tumble
