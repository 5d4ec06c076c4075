#pragma once
#include <memory>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Projector.h"

namespace tumble {

class TowerMatch;

class NewProjectorController;
class NewTowerSlider;

/// The cannon tower's hold: who mans it (the gunner copy on the tower and the real character
/// root hidden meanwhile), the control time that runs down while it is held, the end of a hold
/// with its fling off the tower, and the fire roads of the player and a bot gunner.
///
/// Bodies, bots, the arrows and the match read the tower only through the getters. One per
/// tower object; `instance` is a handle. Main thread only; the delayed steps are routines and
/// delayed calls on the tower object and end with it.
class TowerController : public engine::Component {
public:
    static engine::Handle<TowerController> instance;
    /// The match the stage handed this part (HandTowerMatch); not owned.
    std::weak_ptr<TowerMatch> towerMatch;
    /// Fires one cannon ball from `tower` for `gunner`; the scene builder hands over the match's
    /// cannon as it builds it in. Empty while no cannon is built in.
    void (*fireShot)(TowerController& tower, engine::Object* gunner, bool isNpc, int itemId) = nullptr;

    // --- scene references ---------------------------------------------------------------------
    engine::Handle<engine::Projector> rojector;        ///< the aim marker
    engine::Handle<engine::Object> cannon;             ///< the barrel the muzzle turn is taken from
    engine::Handle<engine::Object> cannonparent;       ///< "cannonparent": the turning part
    engine::Handle<engine::Object> controlArea;        ///< the pad in use
    engine::Handle<engine::Object> playerPos;          ///< "playerpos": where the gunner stands
    engine::Handle<engine::Object> TowerCamera;        ///< the camera point while the player mans it
    engine::Handle<engine::Object> HighTowerCamera;    ///< the high camera point at the hold's end
    engine::Handle<engine::MeshRenderer> holdPlayerIcon;  ///< shows a bot gunner's skin
    engine::Handle<engine::ParticleSystem> smoke;      ///< rises as the control time runs out
    engine::Handle<engine::Object> NewTowerSlider;     ///< the remaining-time gauge
    engine::Handle<engine::Object> SliderTime;         ///< 3D text: seconds left
    std::vector<engine::Handle<engine::Object>> mapList;  ///< the three map roots, index rad - 1
    /// World pose of HighTowerCamera, cached when the tower starts.
    engine::Vector3 HighTowerCameraPos{0.0f};
    engine::Quaternion HighTowerCameraRotation{1.0f, 0.0f, 0.0f, 0.0f};

    // --- hold state ----------------------------------------------------------------------------
    engine::Handle<engine::Object> holdPlayer;  ///< the gunner copy; empty while free
    engine::Handle<engine::Object> selfPlayer;  ///< the gunner's real character root; empty while free
    bool isMain = false;                        ///< the gunner is the player
    float towerAngel = 10.0f;                   ///< the tower's yaw in degrees, each frame
    int hitTimes = 4;                           ///< shown as pips; nothing lowers it
    float baseAllTime = 20.0f;                  ///< s of control time before buffs
    float allTime = 20.0f;                      ///< this hold's full control time
    float currentTime = 0.0f;                   ///< s of control time left
    float costTime = 5.0f;                      ///< s one battery hit takes away
    bool canLogin = true;                       ///< a body may mount
    bool isCountDown = false;                   ///< the control time runs
    bool canFire = false;                       ///< the player gunner may fire (1 s after mounting)
    double loginTime = 0.0;                     ///< real time when the player mounted
    /// Where the aim marker meets the ground: the cannon balls' landing point (kept by the
    /// marker each frame).
    engine::Vector3 aimEndPos{0.0f};

    // --- getters --------------------------------------------------------------------------------
    engine::Object* getHoldPlayer() const { return holdPlayer.Get(); }
    engine::Object* getHoldSelfPlayer() const { return selfPlayer.Get(); }
    bool getIsMainPlayer() const { return isMain; }
    engine::Object* getControlArea() const { return controlArea.Get(); }
    engine::Object* getPlayerPos() const { return playerPos.Get(); }
    engine::Component* GetBallFactory() const;
    engine::Vector3 getEndPos() const { return aimEndPos; }
    NewProjectorController* Projector() const;

    // --- operations -----------------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void Update() override;

    /// Makes `player` (the gunner copy) the gunner; selfPlayer is the real character root, hidden
    /// and parked by resetPlayerPos. While a gunner is set only the full control time restarts.
    void setNewHoldPlayer(engine::Object* player, engine::Object* selfPlayer, bool isMain,
                          const std::function<void(engine::Transform&)>& resetPlayerPos);
    /// Ends the hold (the time-out). A hold ends once: calls while it is already ending do nothing.
    void GetDownHoldPlayer(bool isInitiative);
    /// Frees the tower and offers the pad at a new point.
    void clearHoldPlayer();
    void StartCountDown();
    void StopCountDown() { isCountDown = false; }
    void ResetHitTimes();
    /// One battery hit: the control time less costTime; returns what is left.
    float CostTime();
    /// The time-out check.
    void CheckTime();
    void OpenFire() { canFire = true; }
    void CheckHoldPlayerIcon();
    /// The player's shot while the player mans the tower; nothing unless the cannon may fire.
    void MainPlayerFire();
    /// Lets the aim marker aim and fire for a bot gunner.
    void AIFire();
    void FireAnimation() {}
    /// Shots the player's fire road asked of the cannon.
    int shots() const { return shots_; }
    /// The player's hold is in its last second on the tower (the fling is due).
    bool leaving() const { return leaving_; }

private:
    engine::Routine PlayerLeaves();
    engine::Routine CameraReturns();
    void FlingOff(engine::Object& root);

    int shots_ = 0;
    int holdShots_ = 0;  ///< the player's shots in the hold running now
    bool leaving_ = false;
};

}  // namespace tumble
