#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "characters/MatchLinks.h"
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
/// scores, beyond what its pad sensor asks (PadMatch). The tower sits below the match and the
/// rosters and never includes them; the stage makes its answer when it builds the match and
/// hands it to the tower's parts (HandTowerMatch) and to the match's side, through which the
/// bodies' pad sensors and buffs reach what they ask. Parts hold it without owning it: a part
/// never handed one, or whose match is gone, runs against a match that answers "playing, map 1,
/// tower on" and ignores everything it is told.
///
/// Main thread only.
class TowerMatch : public PadMatch {
public:
    virtual ~TowerMatch() = default;
    /// The handed match while it lives; the do-nothing match otherwise.
    static TowerMatch& Of(const std::weak_ptr<TowerMatch>& handed);

    // Round.
    virtual tumble::RoundState RoundState() const { return tumble::RoundState::Playing; }
    virtual void SetFireType(int /*type*/) {}
    /// The character roots in the match, player and bots, in the order added.
    virtual std::vector<engine::Object*> Characters() const { return {}; }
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
    virtual void HitTip(engine::Object& /*ball*/, const std::string& /*thrower*/, const std::string& /*victim*/) {}
    /// The player's shells fired since mounting, on the tower ball panel.
    virtual void TowerShells(int /*fired*/) {}
    /// The HUD coin panel shows and stores a new gold balance.
    virtual void CoinPanel(int /*balance*/) {}
    /// The gold image flying from a world point to the coin panel, showing n coins; the gold
    /// itself is already paid.
    virtual void GoldFlight(int /*n*/, const engine::Vector3& /*from*/) {}

    // Characters.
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
};

/// Hands `match` to the parts of the tower under `towerRoot`, its pads' controller among them.
void HandTowerMatch(engine::Object& towerRoot, const std::weak_ptr<TowerMatch>& match);

}  // namespace tumble
