#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ai/BotMatch.h"
#include "ai/NPCBulletLoader.h"
#include "characters/RagdollBody.h"
#include "core/PrefabTemplates.h"
#include "engine/Handle.h"
#include "engine/Mathf.h"

namespace engine {
class Collision;
class Object;
}  // namespace engine

namespace tumble {

struct BotRows;

class AIBodyController;
class AIRole;
class UIController;

/// A bot's body, on the sprung ball under its ragdoll: the bots' twin of the player's Body,
/// sharing its landing, stand-up, fall and speed rules (RagdollBody). Its own are the bot's
/// constants, the held ball its brain throws, the aim point and marker, the ground ray that
/// sends a bot over nothing back to the centre, what a fall off the stage costs a bot, and the
/// bot's side of the tower pad and the gear tile.
///
/// Owned by the bot's "Ball" object; `all` and `instance` hold handles. Delayed work (the
/// stand-up's follow-ups, the input restore, the next held ball) runs on this component in game
/// time and ends with it.
class AIBody : public RagdollBody {
public:
    static std::vector<engine::Handle<AIBody>> all;  ///< every enabled bot body, bot 0 first
    static engine::Handle<AIBody> instance;          ///< the last one enabled
    static void ResetStatics();

    /// m beyond the plain throw length per unit of ball size above 1.
    static constexpr float kThrowLengthPerScale = 2.0f;
    /// The aim marker's scale per unit of ball size.
    static constexpr float kMarkerScale = 1.3f;
    /// m: the ray that tells whether the bot stands over a floor at all.
    static constexpr float kFloorRayLength = 20.0f;

    engine::Handle<AIRole> player;
    engine::Handle<AIBodyController> controls;
    float initRandomFace = 0.0f;  ///< degrees: the yaw faced during the first landing
    int levelMadel = 1;           ///< the bot's ball level
    int platformBulletId = 0;     ///< catalogue item id of the bot's ball
    std::optional<NPCBullet> bulletInfo;  ///< the ball row of the bot's level; none in training
    PrefabTemplates::Template platformBulletModel;  ///< template of the bot's ball look
    /// This bot's rows in the match's setup, handed over by the roster; the brain reads its
    /// behaviour through them.
    std::shared_ptr<BotRows> rows;
    /// The roster's stream (the match's), handed by the roster: the first facing, the level, the
    /// ball look and the walking pace are drawn from it. A bot's limbs draw from `matchDraws`,
    /// which the roster hands the same stream; a tower copy's limbs keep a stream of their own.
    MatchStream botDraws;
    /// The match this body belongs to, handed over by the roster as it makes the body.
    BotMatch match;
    engine::Handle<UIController> uiController;
    engine::Handle<engine::Object> m_stage;  ///< the map root
    engine::Handle<engine::Object> slider;   ///< the gear progress bar on the game panel
    bool openSliderAi = false;               ///< this bot fills the gear tile
    std::map<std::string, float> masses;     ///< rigid body name → mass, recorded once

    AbstractBodyController* Controller() const override;
    bool IsPlayerBody() const override { return false; }
    bool IsModelCopy() const override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Outside training: the match HUD, its gear slider and the map root.
    void Start() override;
    /// The physics step (nothing for a tower copy).
    void FixedUpdate() override;
    /// After the frame's other updates, outside training: the tower pad, then the gear tile.
    void LateUpdate() override;

    /// Finds the ragdoll, starts the limb drive, gathers the rigid bodies, draws the first-landing
    /// yaw and (not on the tower's copy) makes the aim marker.
    void Initialize();
    /// The ball level drawn in the range of the player's medal level (1 without a row).
    void InitNpcLevelMadel();
    /// The ball row of the level and one of its ball looks.
    void InitBullets();
    /// The ball part of `rows`: drawn by the two above and kept there, or, handed already read,
    /// taken as it stands.
    void TakeBallRows(BotRows& rows);
    void recordMass();
    /// Throws the held ball along the aim, when the bot stands and holds a raised ball.
    void ThrowCatch();
    /// Takes the bot out of the match's player lists and deactivates its root.
    void deadPlayer();
    /// The aim point ahead of the bot, the held ball's aim line and the marker.
    void CatchFirePos();
    /// Hangs the held ball over the head, as a child of the bot's root.

    // IBody's replaceable operations.
    void setSpeedAddition(engine::Component* pickUp, float changeSpeed) override;
    using IBody::setSpeedAddition;
    void AddCoin(int num) override;
    void CheckLift() override;

    // The hit rules' view of a bot (the rest is RagdollBody's).
    engine::Object* RoleObject() const override;

    /// The gear tile's fill grows this much per second while a bot stands on it.
    static constexpr float kGearFillRate = 0.5f;

protected:
    // The bot's side of the shared step.
    void BeforeStep() override;
    void FaceFirstLanding(bool standing) override;
    float InputRestoreDelay() const override { return 3.0f; }
    bool EndsStepOnJumpLaunch() const override { return true; }
    bool FallOff() override;
    void OnStoodUp() override;
    bool VisibilitySwitchesInput() const override { return false; }
    engine::Object* MakeHeldBall(int itemId) override;
    void PutDownHands() override;

private:
    void PlaceHeldBall() override;
    void MakeAimMarker();
    void CheckTowerGear();
    void CheckMapGear();
    /// This bot stops filling the gear tile: the slider and the fill back to 0.
    void CloseSlider();
    /// The size factor of the bot's balls (1 without a row).
    float PlatformMaxScale() const;
};

}  // namespace tumble
