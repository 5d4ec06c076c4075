#pragma once
#include <map>
#include <optional>

#include "records/BuffDataInfo.h"

namespace tumble {

/// What the lobby chose for one match, read once when the match's scene is built and handed to
/// the bootstrap, the ball factories and the player's body. Nothing in the match reads these
/// choices from the preferences or the pre-match screens again, so a preference the lobby writes
/// while a match runs waits for the next match.
///
/// Shared by the objects of one match scene (each keeps the shared pointer it was handed); the
/// player's body takes the bought buffs out of it at its spawn, once.
struct MatchSetup {
    /// The size level bought in the size panel: its table row scales the held ball and moves
    /// the aim point out. 0 (or a level without a row) is the plain size.
    int sizeLevel = 0;
    /// The balls the player carries (at least 1 is used).
    int ballCount = 0;
    /// The cannon's enlarge level: its table row scales the tower's balls.
    int cannonLevel = 0;
    /// The catalogue item of the equipped ball, the player's held ball; noted when the match's
    /// template registry loads, once the bag has been read.
    int equippedBall = 0;
    /// The buffs bought before the match: the capsule station's row and the slot machine's
    /// rows by reel number.
    std::optional<BuffDataInfo> capsuleBuff;
    std::map<int, BuffDataInfo> slotBuffs;

    /// The stand-in for stages without a match (the sandbox, the showcase, the body scenes and
    /// bodies built by hand): a player who bought nothing, as a fresh save answers.
    static const MatchSetup& NoMatch();
};

}  // namespace tumble
