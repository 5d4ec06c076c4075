#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Object;
}

namespace tumble {

class AIBody;

/// The bot roster of a match: takes the four score slots the player left and makes the bots.
/// The bots' bodies and brains are not part of the game yet, so the roster keeps the slots it
/// was given and makes no bot; the match runs with the player alone.
///
/// Owned by the character templates copy the match bootstrap places; `Instance` is a handle.
class AILogic : public engine::Component {
public:
    static engine::Handle<AILogic> Instance;
    /// The bots' character roots, bot 0 first.
    std::vector<engine::Handle<engine::Object>> players;
    /// The score slots handed to the bots, in the order given.
    std::vector<int> scoreSlots;

    /// Called once per match by the bootstrap, after the player is made.
    void Init(const std::vector<int>& list);
    /// Puts a bot back into play at a spawn point (after a fall, a sticky ball, the tower).
    void resetPlayer(AIBody& body);
    static void ResetStatics() { Instance.Reset(); }
};

}  // namespace tumble
