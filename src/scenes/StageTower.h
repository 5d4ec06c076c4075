#pragma once

namespace engine {
class Object;
}

namespace tumble {

class GameController;
class TowerController;
class TowerGearController;
class UIController;

/// Gives the stage's cannon tower its working parts: the pad and its gauge under the pad points,
/// the aim marker with its aim area and ring, the battery, the remaining-time gauge and counter,
/// the smoke, the pips, the ring round the free tower, the bot icon and the tower's placement.
void DressTower(engine::Object& towerRoot, TowerController& tower, TowerGearController& pads,
                engine::Object& marker);

/// Installs the match side of the tower for this stage (round state, cameras, HUD, rosters and
/// scores), gives every body in the match its pad sensor, and makes the HUD's tower drag panel
/// move the aim marker.
void AddTowerMatch(engine::Object& match, GameController& game, UIController& hud);

/// The tower mode's stage with the player put on the tower once the match runs (screenshots, a
/// look at the manned tower's view).
void BuildTowerViewScene();

/// The tower mode's stage with the player put right behind the cannon once the match runs, where
/// the play view sees the player through the faded tower (screenshots, a look at the fade).
void BuildTowerSeeThroughScene();

}  // namespace tumble
