#pragma once

namespace tumble {

/// Where a match's round stands. The numbers are the ones the match has always used, so the
/// logs and the reference outputs that print a round state read as before.
enum class RoundState : int {
    None = 0,         ///< no round (a match controller before its scene starts it)
    Playing = 1,      ///< the players fight
    PlayerTower = 2,  ///< the player mans the cannon tower
    BotTower = 3,     ///< a bot mans the cannon tower
    GameOver = 4,     ///< the results stand as they are; nothing changes the state again
    BeforeReady = 5,  ///< the scene is built, the ready count-down has not begun
    Ready = 6,        ///< the ready count-down runs
    StickyDrag = 7,   ///< the player is dragged by a sticky ball
};

/// The round states in which the characters play: a brain plans and a score board counts.
constexpr bool RoundInPlay(RoundState s) {
    return s == RoundState::Playing || s == RoundState::PlayerTower || s == RoundState::BotTower ||
           s == RoundState::StickyDrag;
}

}  // namespace tumble
