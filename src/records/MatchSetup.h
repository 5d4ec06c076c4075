#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "records/BuffDataInfo.h"

namespace tumble {

/// What a higher band keeps with the match's choices, which this layer only holds for the
/// match's life without knowing its kind (the rows one bot plays with).
struct KeptRows {
    virtual ~KeptRows() = default;
};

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
    /// The mode chosen in the lobby (preference "PlayerGameModel") as it stood when the scene was
    /// built; the match controller checks it is 1 to 4 and plays mode 1 otherwise.
    int mode = 0;
    /// The floor to play (preference "cacheMap"); 0 or below is map 1.
    int map = 0;
    /// The seed of the match's own random stream: the headless run's seed, the default 1 in the
    /// window (which never sets one).
    std::uint64_t seed = 1;
    /// Each bot's rows by its index (0 to 3), filled by the roster and the bot's brain at the
    /// moments they draw and read them, so that nothing later looks them up again. A bot handed
    /// rows already read plays them without reading the tables.
    std::map<int, std::shared_ptr<KeptRows>> bots;

    /// The stand-in for stages without a match (the sandbox, the showcase, the body scenes and
    /// bodies built by hand): a player who bought nothing, as a fresh save answers.
    static const MatchSetup& NoMatch();
};

}  // namespace tumble
