#pragma once
#include "engine/Color.h"

namespace tumble {

/// The ink every panel of the game writes in, from the lobby's screens to the match's settings
/// dialog and the rank and prize rows: one colour, so the screens read as one game.
inline constexpr engine::Color kPanelInk(0.22f, 0.14f, 0.40f);

}  // namespace tumble
