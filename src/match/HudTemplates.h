#pragma once
#include <functional>
#include <memory>

#include "engine/Color.h"

namespace engine {
class Image;
class Object;
}  // namespace engine

namespace tumble {

/// Registers the match HUD's templates made in code: "Prefabs/BulletBg" (one ball slot: a round
/// image the pips colour), "Prefabs/HitTip" (one kill-feed line: an icon image on the root and
/// the name texts "who1" and "who2"), "pre/MoveUpText" (the floating gain, a text carrying
/// TextUpMoveController) and "pre/GoldSystemMC" (the claim's coin burst, a particle system that
/// removes itself), the pip sprites "ui/bulleticon" and "ui/bulletbox" and the screen-edge
/// arrows' sprites (blue and red arrows and tower tips, the bots' faces) when nobody has yet.
/// Registering again changes nothing.
void RegisterHudTemplates();

/// A claim's coin burst on `root`: 24 sparks at once out of a small hemisphere, their colours
/// between `from` and `to`, falling and fading; the system removes its object when it is done.
void AddCoinBurst(engine::Object& root, engine::Color from, engine::Color to);

/// A clear square image `size` pixels wide with a flat shape painted `colour` on it: the pixels
/// where `inside(dx, y, c)` holds, dx counted from the centre column, y down from the top row,
/// c the half width. Not yet touched: the caller names it first.
std::shared_ptr<engine::Image> ShapeImage(int size, engine::Color colour,
                                          const std::function<bool(float dx, float y, float c)>& inside);

}  // namespace tumble
