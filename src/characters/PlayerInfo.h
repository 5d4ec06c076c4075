#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Object;
}

namespace tumble {

class IBody;
class Ragdoll;

/// The per-character record on every character root, player and bot: lives, name, slot, coins.
/// Owned by the character root; others keep a Handle.
class PlayerInfo : public engine::Component {
public:
    bool isAI = false;
    int64_t coinNum = 0;
    engine::Handle<engine::Object> cointText;  ///< nothing uses it
    /// The player's body; empty on bots. Typed as the base so this record does not depend on the
    /// player body's class.
    engine::Handle<IBody> human;
    int32_t playerIndex = 0;
    std::string playerName;
    bool isAlive = true;

    /// The match's mode, handed over by whoever spawns the character, before the spawn's buffs
    /// (an extra-life buff adds to the mode's lives, not the reverse): modes 1 and 3 play with
    /// 99 lives. A character spawned without a match keeps 3 lives.
    void PlayMode(int mode);

    /// Only on the player's character: stores the name and shows it on the name tag.
    void SetPlayerName(const std::string& name);
    /// Shows the life pips over the head, except in the endless-life modes.
    void SetLifeImageVisible();
    void AddCoin(int num) { coinNum += num; }
    int32_t Life() const { return _life; }
    void SetLife(int32_t life) { _life = life; }
    /// One life less, never below 0; isAlive follows; the pips show the new count. Returns the
    /// new count.
    int deadLife();
    void AddScore(int /*score*/) {}
    void updateCoinText() {}

    /// The ragdoll whose name tag and pips show this character: the first child of the root's
    /// second child (the body's ball carries the ragdoll copy).
    Ragdoll* FindRagdoll() const;

private:
    bool EndlessLives() const { return endlessLives_; }
    int32_t _life = 3;
    bool endlessLives_ = false;
};

}  // namespace tumble
