#pragma once
#include <cstdint>
#include <string>

#include "engine/Handle.h"

namespace engine {
class Object;
}

namespace tumble {

class BallInfo;

/// One participant's entry of the match's score list (see PlayerScoreController::scoreList).
///
/// Owned by the score list (shared, so a re-ordered copy of the list keeps the same entries);
/// the player's and the bots' roles keep a handle to their own entry.
class PlayerScore : public engine::Ref {
public:
    /// Hits credited to this participant.
    int64_t score = 0;
    /// The display name followed by the slot number (the name alone for a negative slot).
    std::string pKey;
    /// The display name: the player's typed name or a bot's roster name. Shown as plain text.
    std::string pName;
    /// The score slot, 1 to 5; breaks ties on the kill board.
    int32_t pIndex = 0;
    /// Shop item id of the skin shown for this participant on the podium; 0 for none.
    int32_t pModeImage = 0;
    bool isAlive = true;
    bool isAI = false;
    /// The survival place, 1 to 5, once ranked; 0 while unranked.
    int32_t rankID = 0;
    /// This is the player's own entry. The entry is told apart by this flag, never by its name:
    /// a bot may carry the same name as the player.
    bool isPlayer = false;
    /// The character root this entry scores for; a bot's record numbers the bot, not its slot,
    /// so the hit rules find a bot's entry through its root.
    engine::Handle<engine::Object> role;

    /// The entry a role keeps (a role holds only its score entry there); null when none.
    static PlayerScore* Of(const engine::Handle<engine::Ref>& kept) { return static_cast<PlayerScore*>(kept.Get()); }

    /// Credits `value` hits and redraws the board. In mode 3 a thrown ball (rollerType 2) counts
    /// nothing; the board is redrawn all the same. `ball` may be null (a credit without a ball).
    /// Once the match is over it changes nothing: the list stands as the match's result.
    void AddScore(int value, const BallInfo* ball);
};

}  // namespace tumble
