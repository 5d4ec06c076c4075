#pragma once

namespace tumble {

class GameController;
class IBody;
class StartGame;
class UIController;

/// The shared fill of the map's gear tile, as the bodies standing on it measure it: 2 s of
/// standing fill it, and the body that fills it sets the map's trap off, owns the trap and is
/// credited with the opening.
/// Stateless; the fill lives on the map's display (GroundGearController), the busy flag on the
/// map's GearPositionController. The match's parts are handed in by whoever asks (its match side).
class GearTileFill {
public:
    static constexpr float kFillRate = 0.5f;   ///< fill per second of standing
    static constexpr int kOpenedText = 10004;  ///< the tip shown when the trap goes off

    /// The match has started, the map has a gear and no trap holds its tile.
    static bool Fillable(const StartGame* start, const GameController* game);
    /// Adds `amount`, showing the display; when the tile is full the trap goes off, `body` is
    /// recorded as its owner and the answer is true.
    static bool Fill(IBody& body, float amount, GameController* game, UIController* hud);
    /// The opening is `body`'s: it owns the trap, and the opening is counted in the lifetime
    /// statistics, the match's counters and the missions, whoever opened it.
    static void CreditOpening(IBody& body, GameController* game);
    /// Empties the fill.
    static void Empty(const GameController* game);
};

}  // namespace tumble
