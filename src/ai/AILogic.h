#pragma once
#include <memory>
#include <vector>

#include "ai/AIMatchBots.h"
#include "ai/BotMatch.h"
#include "characters/MatchLinks.h"
#include "core/MatchCamera.h"
#include "core/MatchStream.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Mathf.h"

namespace engine {
class Object;
}

namespace tumble {

class AIBody;
class AIRole;
class MatchBots;

/// The bot roster of a match: builds the four bots from the character templates, registers them
/// with the match, the score list, the arrows and the bombs, names, dresses and drops them in,
/// brings a bot back whenever it must come back, builds the tower's bot copy and feeds every
/// bot's controller each physics step. A stage without bot spawn points gets no bots.
///
/// Added by the match bootstrap to its character templates copy, which owns it; `Instance` is a
/// handle. The bots themselves belong to the scene and live until it ends.
class AILogic : public engine::Component {
public:
    static engine::Handle<AILogic> Instance;
    /// The bots, in creation order (bot 0 first); the match starts their brains from it.
    std::vector<engine::Handle<AIRole>> players;
    /// The score slots handed over by the bootstrap, in the order given.
    std::vector<int> scoreSlots;
    /// The bots' answers the roster was made through, handed on to each bot's ready stage;
    /// a roster made by hand answers through the roster's own. Never null.
    MatchBots* bots = nullptr;
    /// The match's links and camera source, handed over with the roster and on to every bot
    /// body it makes.
    MatchLinks matchLinks;
    std::shared_ptr<const MatchCameraSource> cameras = MatchCameraSource::None();
    /// The match it belongs to, handed over with the roster and on to every bot it makes.
    BotMatch match;
    /// The match's random stream and mode, handed by whoever makes the roster: the roster draws
    /// the bots' slots and headings from the stream and hands it, with the mode, to every bot
    /// and tower copy it builds. A roster made by hand plays mode 1 and draws from its own.
    MatchStream draws;
    int mode = 1;
    /// Running number of the tower copies, used in their object names.
    int testAIIndex = 0;
    /// The number of bots: 4 after Init, 0 in training or on a stage without spawn points.
    int AI_COUNT = 1;

    AILogic();

    /// Called once per match by the bootstrap, after the player: becomes `Instance` and makes the
    /// bots, each taking a slot drawn from `list` (the slots the player left).
    void Init(const std::vector<int>& list);
    /// Builds bot `index` (0 to 3) with score slot `scoreIndex`; not yet at a spawn point.
    /// Null when the templates give no bot.
    AIBody* AddPlayer(int index, int scoreIndex);
    /// Puts a bot back into play: free, at rest and invincible, dropped at a spawn point.
    void resetPlayer(AIBody& body);
    /// The still copy of a bot that mans the cannon tower at `pos`, facing `towerParent`'s yaw,
    /// arms up, never fed input. `aiBody` (the mounting bot) is not consulted.
    AIRole* CreateNewPlayer(AIBody* aiBody, const engine::Vector3& pos, engine::Object& towerParent, int skinIndex);

    /// Every enabled bot root's input, in the order they were enabled (the current roster only).
    void FixedUpdate() override;

    static void ResetStatics() { Instance.Reset(); }

private:
    /// Wiring alike for a bot and the tower's copy of one. The role on `root` plays this
    /// roster's match in its mode and draws from its stream, with its input controller.
    AIRole* WireRole(engine::Object& root);
    /// The body on `ball` belongs to `role` and its controller, plays this roster's match and
    /// draws from its stream; the ball root is dressed for `collisionLayers` and counts the
    /// match's hits.
    void WireBody(AIBody& body, AIRole& role, engine::Object& ball, int collisionLayers);

    /// The answers of a roster made by hand, which speak for this roster.
    std::shared_ptr<MatchBots> ownBots_;
};

}  // namespace tumble
