#pragma once
#include <memory>
#include <vector>

#include "ai/BotMatch.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Mathf.h"

namespace engine {
class Random;
}

namespace tumble {

class AI;
class AIBody;
class AIBodyController;
class BodySkin;
class PlayerInfo;
class PlayerScore;

/// The root of one bot, the bots' twin of the player's Role: ties the body, input controller,
/// skin, record and brain together, feeds the brain's arm and jump wishes into the controller
/// each physics step and lets the brain think once per frame.
///
/// Owned by the bot's root object; the brain is a plain object owned here.
class AIRole : public engine::Component {
public:
    AIRole();
    ~AIRole() override;

    engine::Handle<AIBody> human;
    engine::Handle<AIBodyController> controls;
    engine::Handle<BodySkin> customization;
    int skinIndex = 0;
    float leftExtend = 0.0f, rightExtend = 0.0f;  ///< the arms the brain wants raised
    static std::vector<engine::Handle<AIRole>> all;  ///< every enabled bot root, tower copies too
    static void ResetStatics() { all.clear(); }
    engine::Handle<PlayerInfo> playerInfo;
    /// 3 act on the plan, 4 walk back to the centre first, 5 stay on the gear tile, 0 stop.
    int moveState = 3;
    bool isTower = false;  ///< the copy on the cannon tower
    engine::Handle<PlayerScore> playerScore;
    bool isModel = false;  ///< the tower copy: its body runs no step of its own
    std::unique_ptr<AI> aiController;
    /// The mode the bot's match plays and the match's random stream, handed by the roster that
    /// makes the bot; the brain is made for the one and draws from the other. A bot made by hand
    /// plays mode 1 with a brain drawing from a stream of its own.
    int mode = 1;
    std::shared_ptr<engine::Random> matchDraws;
    /// The match this bot belongs to, handed over by the roster; the brain takes it.
    BotMatch match;
    engine::Vector3 playerPos{0.0f};  ///< the body's position at the last physics step

    /// Joins `all` and takes the object's PlayerInfo, marked as a bot's.
    void OnEnable() override;
    void OnDisable() override;
    /// Makes the brain for the handed mode.
    void Start() override;
    /// One frame of thinking, outside training.
    void Update() override;
    /// Feeds the brain's arm and jump wishes into the controller while both the body and the
    /// match let bot input through; records the body's position either way. Called by the
    /// roster every physics step.
    void PreFixedUpdate();
    /// The brain's first plan, at GO; nothing without a brain.
    void StartGame();
    /// The bot took a ball from a magic box: the brain re-plans; nothing without a brain.
    void OnMagicBox();
    void stretchHands() { leftExtend = rightExtend = 1.0f; }
    void putDownHands() { leftExtend = rightExtend = 0.0f; }
    void AddCoin(int /*num*/) {}
    /// Dresses the ragdoll in bot skin `index` (the first call makes the skin); `bake` is not
    /// used.
    void ApplyPreset(int index, bool bake);
};

}  // namespace tumble
