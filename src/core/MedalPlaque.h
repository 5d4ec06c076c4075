#pragma once
#include "engine/Mathf.h"

namespace tumble {

/// The medal pictures are plaques: a rim round a pale face on which the widget showing one
/// writes the medal's name. A name label of the size MedalNameBox gives, centred on the
/// picture, stays on the face whatever the picture's size, its rounded corners included; with
/// best fit a long name ("Platinum III") shrinks inside it rather than running over the rim.
inline engine::Vector2 MedalNameBox(engine::Vector2 picture) { return {picture.x * 0.78f, picture.y * 0.62f}; }

}  // namespace tumble
