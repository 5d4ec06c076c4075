#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/RoundState.h"
#include "engine/Mathf.h"

namespace engine {
class Object;
}

namespace tumble {

class IBody;
class TowerController;
struct RoundPlayerDataInfo;

/// What a thrown or cannon ball is, as the tower's battery sees it.
struct TowerBallFacts {
    int rollerType = 0;               ///< 1 cannon ball, 2 thrown ball
    int objectId = 0;                 ///< unique per match
    engine::Object* owner = nullptr;  ///< the thrower's character root; may be none
};

/// What the cannon tower asks of the match around it: round state, cameras, HUD, rosters and
/// scores. The tower sits below the match and the rosters and never includes them; the stage
/// installs its answer in `current` when it builds the tower, and tests install their own.
/// Without one the tower runs against a match that answers "playing, map 1, tower on" and
/// ignores everything it is told.
///
/// Main thread only.
class TowerMatch {
public:
    virtual ~TowerMatch() = default;
    /// The installed answer; nullptr means the do-nothing match. Not owned.
    static TowerMatch* current;
    static TowerMatch& Get();

    // Round.
    virtual tumble::RoundState RoundState() const { return tumble::RoundState::Playing; }
    virtual void SetRoundState(tumble::RoundState /*state*/) {}
    virtual bool HasTower() const { return true; }
    virtual bool BallDebug() const { return false; }
    virtual int MapNumber() const { return 1; }
    virtual void SetFireType(int /*type*/) {}
    /// The character roots in the match, player and bots, in the order added.
    virtual std::vector<engine::Object*> Characters() const { return {}; }
    /// The player's input switch of the match bootstrap (true: input allowed).
    virtual void SetPlayerInputAllowed(bool /*allowed*/) {}
    /// This match's counters; none outside a match.
    virtual RoundPlayerDataInfo* RoundCounters() { return nullptr; }
    /// The skin index of a bot gunner (its character root), for the tower arrow's face; -1 for
    /// no bot.
    virtual int GunnerSkin(const engine::Object& /*gunner*/) const { return -1; }

    // Cameras.
    /// The player mounted: the tower camera shown, turned to the tower's camera point and made
    /// the match's camera.
    virtual void TowerViewOn(TowerController& /*tower*/) {}
    /// The player's hold ended: the tower camera turns to the tower's high pose.
    virtual void TowerHighView(TowerController& /*tower*/) {}
    /// 4 s after the hold's end: the player's own camera back, the round playing again.
    virtual void CameraBack() {}

    // HUD.
    virtual void Tip(const std::string& /*text*/, float /*seconds*/) {}
    virtual void HitTip(engine::Object& /*ball*/, const std::string& /*thrower*/, const std::string& /*victim*/) {}
    virtual void TowerBulletPanel(bool /*show*/) {}
    virtual void TowerControlPanel(bool /*show*/) {}
    /// The player's shells fired since mounting, on the tower ball panel.
    virtual void TowerShells(int /*fired*/) {}
    /// A HUD panel of its own for one buff to show itself on (each call a new one); none in
    /// scenes without a HUD.
    virtual engine::Object* BuffChip() { return nullptr; }
    /// The HUD coin panel shows and stores a new gold balance.
    virtual void CoinPanel(int /*balance*/) {}
    /// The gold image flying from a world point to the coin panel, showing n coins; the gold
    /// itself is already paid.
    virtual void GoldFlight(int /*n*/, const engine::Vector3& /*from*/) {}

    // Characters.
    /// The hidden model of the player on the tower; its character root.
    virtual engine::Object* MakePlayerCopy(const engine::Vector3& /*at*/, engine::Object& /*tower*/) { return nullptr; }
    /// The hidden model of a bot on the tower; its character root.
    virtual engine::Object* MakeBotCopy(IBody& /*bot*/, const engine::Vector3& /*at*/, engine::Object& /*tower*/) {
        return nullptr;
    }
    /// A bot that left the tower comes back at a spawn point.
    virtual void RespawnBot(IBody& /*bot*/) {}
    /// The skin number of a bot's character root (its tower icon).
    virtual int BotSkin(const engine::Object& /*botRoot*/) const { return 0; }
    /// The character root's score-list entry gains n.
    virtual void Score(engine::Object& /*root*/, int /*n*/) {}
    /// The ball facts of an object; none when it is no ball.
    virtual std::optional<TowerBallFacts> BallFacts(const engine::Object& /*ball*/) const { return std::nullopt; }
    /// A uniform point of a random-point area (its own place without one).
    virtual engine::Vector3 RandomPoint(engine::Object* area) const;
    /// The stage's push trap is told that the player stands on the pad.
    virtual void PushTrap() {}
};

}  // namespace tumble
