#pragma once
#include "characters/GameConstants.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Mathf.h"

namespace tumble {

/// The player spawner of a match stage, as far as the player's body needs it: the match phase
/// its air drag follows and the respawn after a fall off the map.
///
/// Owned by its scene object; `instance` is a handle.
class Logic : public engine::Component {
public:
    static engine::Handle<Logic> instance;
    /// The match phase: Loading at the bootstrap, Playing once the match runs.
    static GameConstants::GameState gameState;
    /// Where the player's body is dropped in again.
    static engine::Vector3 birthPoint;

    void Awake() override { instance = this; }

    /// Sets the match's player up (once per match, from the match bootstrap).
    void Init(int scoreIndex);
    void StartGameLogic();
    void AddPlayer(int scoreIndex);
    /// Right hand up holding the stage prop / hands down again.
    static void takeOnHandsProps();
    static void takeOffHandsProps();
    /// Drops the player's body in again at the birth point.
    static void resetPlayer();
    /// Toggles the arm reach of every player role (the hands button).
    static void HandsExtend();
    static void ResetStatics();
};

}  // namespace tumble
