#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

namespace tumble {

/// The cannon tower, as far as the bodies ask it: who mans it.
///
/// Owned by the tower object; `instance` is a handle.
class TowerController : public engine::Component {
public:
    static engine::Handle<TowerController> instance;
    /// The character root manning the tower; empty when nobody does.
    engine::Handle<engine::Object> holdPlayer;
    /// The camera point while the player is the gunner.
    engine::Handle<engine::Object> TowerCamera;
    /// The high camera point used when the player's hold ends.
    engine::Handle<engine::Object> HighTowerCamera;
    /// World pose of HighTowerCamera, cached when the tower starts.
    engine::Vector3 HighTowerCameraPos{0.0f};
    engine::Quaternion HighTowerCameraRotation{1.0f, 0.0f, 0.0f, 0.0f};

    /// The cannon may fire (a gunner mans it and the shot is loaded).
    bool canFire = false;
    /// The gunner's control time is counting down.
    bool controlCountDown = false;

    void Awake() override { instance = this; }
    engine::Object* getHoldPlayer() const { return holdPlayer.Get(); }
    /// The gunner is the player (false: a bot, or nobody).
    bool isMain = false;
    bool getIsMainPlayer() const { return isMain && holdPlayer; }
    /// The player's shot while the player mans the tower; nothing unless the cannon may fire.
    void MainPlayerFire();
    /// Stops the gunner's control-time count-down; nothing else.
    void StopCountDown() { controlCountDown = false; }
    /// Shots asked of the cannon while it could fire.
    int shots() const { return shots_; }

    /// The barrel: the cannon balls are pushed back against its horizontal forward at landing.
    engine::Handle<engine::Object> cannonparent;
    /// The barrel's angle, handed to each cannon ball at the shot.
    float towerAngel = 10.0f;
    /// Where the aim marker meets the ground: the cannon balls' landing point.
    engine::Vector3 aimEndPos{0.0f};
    engine::Vector3 getEndPos() const { return aimEndPos; }
    /// The gunner's role object (the same as getHoldPlayer).
    engine::Object* getHoldSelfPlayer() const { return holdPlayer.Get(); }
    /// Fires one cannon ball from `tower` for `gunner`; installed by the match's cannon, empty
    /// while no cannon is built in.
    static void (*fireShot)(TowerController& tower, engine::Object* gunner, bool isNpc, int itemId);

private:
    int shots_ = 0;
};

}  // namespace tumble
