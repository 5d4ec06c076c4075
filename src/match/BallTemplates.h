#pragma once

#include "engine/Color.h"

namespace engine {
class Object;
}

namespace tumble {

/// Registers the ball looks made in code: the templates "Prefabs/NewBall/BallImage1" to
/// "BallImage6" (one per catalogue ball), the landing effects "Prefabs/particles/ballsmoke",
/// "ballDust" and "ballStar", the ball-pip sprites "ui/bulletbox" (empty slot) and
/// "ui/bulleticon" (filled slot), the magic box "Prefabs/newscene/magicbox" (root with the
/// opening animator and its watcher, body "Box", touchable part "Box/bone" with the box's
/// record), the aim marker "Prefabs/newscene/Quad" with its materials "Materials/BlueAlign" (the
/// player's) and "Materials/RedAlign" (the bots'), and the coins of a hit "pre/ImageGold" (hidden children "coin0" onwards). Registering again
/// changes nothing.
void RegisterBallTemplates();

/// Ball numbers that have a template.
inline constexpr int kFirstBallLook = 1;
inline constexpr int kLastBallLook = 6;

/// A ball look's two colours: the body and the band around it. Every picture of a ball (the
/// shop's icons, the lobby's stand, the ball in a hand) paints from these, so they all agree.
struct BallColours {
    engine::Color body;
    engine::Color band;
};
/// The colours of ball look `ballNumber`; the first look's for a number without a look.
BallColours BallLookColours(int ballNumber);

/// One ball's content: on the root a sphere mesh in the ball's colours, a sphere collider and a
/// rigid body without gravity, tag and layer "CanCatch" (a held ball hits nobody); its first
/// child "AimStart" marks where the aim line begins, and a hidden child "Trail" waits for the
/// throw. The ball makers add the ball's record and flight when they make one.
void BuildBallTemplate(engine::Object& root, int ballNumber);

/// Registers the two ball-pip sprites alone (the HUD's pips need them where no ball looks were
/// registered).
void RegisterPipSprites();

}  // namespace tumble
