#pragma once

namespace engine {
class Object;
}

namespace tumble {

/// Registers the match HUD's templates made in code: "Prefabs/BulletBg" (one ball slot: a round
/// image the pips colour), "Prefabs/HitTip" (one kill-feed line: an icon image on the root and
/// the name texts "who1" and "who2"), "pre/MoveUpText" (the floating gain, a text carrying
/// TextUpMoveController) and "pre/GoldSystemMC" (the claim's coin burst, a particle system that
/// removes itself), the pip sprites "ui/bulleticon" and "ui/bulletbox" and the screen-edge
/// arrows' sprites (blue and red arrows and tower tips, the bots' faces) when nobody has yet.
/// Registering again changes nothing.
void RegisterHudTemplates();

}  // namespace tumble
