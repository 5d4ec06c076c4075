#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ai/NPCBulletLoader.h"
#include "characters/RagdollBody.h"
#include "engine/Handle.h"
#include "engine/Mathf.h"

namespace engine {
class Collision;
class Object;
}  // namespace engine

namespace tumble {

class AIBodyController;
class AIRole;
class UIController;

/// A bot's body, on the sprung ball under its ragdoll: the bots' twin of the player's Body,
/// sharing its landing, stand-up, fall and speed rules (RagdollBody). Its own are the bot's
/// constants, the held ball its brain throws, the aim point and marker, the ground ray that
/// sends a bot over nothing back to the centre, what a fall off the stage costs a bot, and the
/// bot's side of the tower pad and the gear tile.
///
/// Owned by the bot's "Ball" object; `all` and `instance` hold handles.
class AIBody : public RagdollBody {
public:
    static std::vector<engine::Handle<AIBody>> all;  ///< every enabled bot body, bot 0 first
    static engine::Handle<AIBody> instance;          ///< the last one enabled
    static void ResetStatics();

    engine::Handle<AIRole> player;
    engine::Handle<AIBodyController> controls;
    float initRandomFace = 0.0f;  ///< degrees: the yaw faced during the first landing
    int levelMadel = 1;           ///< the bot's ball level
    int platformBulletId = 0;     ///< catalogue item id of the bot's ball
    std::optional<NPCBullet> bulletInfo;  ///< the ball row of the bot's level; none in training
    engine::Handle<engine::Object> platformBulletModel;  ///< template of the bot's ball look
    engine::Handle<UIController> uiController;
    engine::Handle<engine::Object> m_stage;  ///< the map root
    engine::Handle<engine::Object> slider;   ///< the gear progress bar on the game panel
    bool openSliderAi = false;               ///< this bot fills the gear tile
    std::map<std::string, float> masses;     ///< rigid body name → mass, recorded once

    AbstractBodyController* Controller() const override;
    bool IsPlayerBody() const override { return false; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    /// Finds the ragdoll, starts the limb drive, gathers the rigid bodies, draws the first-landing
    /// yaw and (not on the tower's copy) makes the aim marker.
    void Initialize();
    /// Drop from the sky onto pos (4 s of free fall, 2 s in training).
    void SpawnAt(const engine::Vector3& pos);
    /// Knock-back in place after a hit; pos is the push direction.
    void SpawnAtCurrPos(const engine::Vector3& pos);
    void InitNpcLevelMadel();
    void InitBullets();
    void recordMass();
    /// Throws the held ball along the aim, when the bot stands and holds a raised ball.
    void ThrowCatch();
    void setIsLayDownAnimation(bool on) override;
    /// Takes the bot out of the match's player lists and deactivates its root.
    void deadPlayer();

    // IBody's replaceable operations.
    void setSpeedTip(const std::string& txt) override;
    void setSpeedAddition(SpeedItem* speedItem) override;
    using IBody::setSpeedAddition;
    void resetSpeedAddition() override;
    float getSpeedAddition() override;
    void AddCoin(int num) override;
    void CheckLift() override;

    // The hit rules' view of a bot.
    bool IsHitInvincible() const override { return isInvincible || isItemInvincible || isBuffInvincible; }
    void SetInvincible(bool on) override { isInvincible = on; }
    bool IsStoodUp() const override { return isStandUp; }
    void SetStoodUp(bool on) override { isStandUp = on; }
    void SetInputDisabled(bool off) override { disableInput = off; }
    void KnockBack(const engine::Vector3& d) override;
    void DropHeldBall() override;
    void ReleaseHands() override;
    void UnPetrify() override { UnPetrified(); }
    void CaptureBy(const engine::Collision& contactWithBall) override;
    engine::Object* RoleObject() const override;
};

}  // namespace tumble
