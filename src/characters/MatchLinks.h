#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/RoundState.h"
#include "engine/Mathf.h"

namespace engine {
class Collision;
class Object;
}  // namespace engine

namespace tumble {

class IBody;
class PlayerInfo;
struct RoundPlayerDataInfo;
class MatchLinks;

/// A ball in flight as a body watching for passing balls sees it.
struct BallInFlight {
    engine::Vector3 position{0.0f};
    int id = 0;                             ///< the ball's object id
    const engine::Object* owner = nullptr;  ///< the thrower's role object, null when gone
};

/// How the screen-edge arrows are told about the tower.
enum class TowerArrowSignal { Blink, StopBlink, Resume, Pause };

// What the bodies, their controls, feet, sensors and camera ask of the match and the arena, and
// the few things they tell them, in four small interfaces. Characters sit below match/ and
// arena/ and never include them: each match's side implements the interfaces, and whoever spawns
// a body or builds a control hands it that match's `MatchLinks`. The base versions answer as a
// stage without a match: false, nothing offered, nobody told. A match side answers the same
// while the part of its match behind an answer is unset or gone.

/// The round and the match controller: where the round stands, and what the player's body and
/// controls tell the match.
class MatchRound {
public:
    virtual ~MatchRound() = default;

    // The match bootstrap.
    virtual bool lifeImagesShown() const { return false; }  ///< the bodies show their life pips
    virtual bool readyIsGo() const { return false; }        ///< the ready count-down reached GO
    virtual bool inputAllowed() const { return false; }     ///< the match lets the player's input through

    // Where the round stands.
    virtual bool playing() const { return false; }           ///< the player spawner is in its playing phase
    virtual bool beforeReadyPhase() const { return false; }  ///< round state "before the ready phase"
    virtual bool matchOver() const { return false; }         ///< game over: the results stand as they are
    virtual bool stickyDrag() const { return false; }        ///< the player is dragged by a sticky ball
    virtual void endStickyDrag() {}                          ///< back to the playing round state
    virtual bool ballDebug() const { return false; }         ///< held balls come from the ball bag

    /// 1 normal, 2 raised, 3 carrying the stage prop.
    virtual int playerHandStatus() const { return 1; }
    virtual void setPlayerHandStatus(int /*status*/) {}

    // What the player's body and controls tell the match.
    virtual void resetPlayer() {}  ///< the player's body left the stage: respawn it
    virtual void handsExtend() {}  ///< the player's hands button was pressed
    virtual void mainPlayerThrow() {}
    virtual void useStageProp() {}
    virtual void takePlayerInfo(PlayerInfo& /*info*/) {}  ///< the player's record, once its body is made
    virtual void removePlayer(engine::Object& /*role*/) {}  ///< a character root leaves the match
    /// A character's last life is gone: its score entry counts it out and the board is redrawn.
    virtual void countOut(engine::Object& /*role*/) {}
    virtual void gameOver(int /*reason*/) {}
    /// The match's per-match counters while the match controller runs and is not over; null
    /// otherwise.
    virtual RoundPlayerDataInfo* roundRecord() { return nullptr; }

    // The training controller.
    virtual void trainingThrow() {}
    virtual void trainingTakePlayerInfo(PlayerInfo& /*info*/) {}
    virtual void trainingDrag() {}  ///< the stick was dragged in training
};

/// The balls and the contact rules.
class MatchBalls {
public:
    virtual ~MatchBalls() = default;

    /// The body's next held ball of the equipped kind (itemId -1) or of that ball item; null
    /// without a ball factory in the scene.
    virtual engine::Object* createThrowBall(IBody& /*body*/, int /*itemId*/) { return nullptr; }
    /// Gives a held ball its id and its owner (a negative id keeps the ball's own).
    virtual void markHeldBall(engine::Object& /*ball*/, int /*objectId*/, engine::Object* /*owner*/) {}
    /// Starts the flight of a held ball thrown by `owner` from begin towards end.
    virtual void launchBall(engine::Object& /*ball*/, engine::Object* /*owner*/, const engine::Vector3& /*begin*/,
                            const engine::Vector3& /*end*/, const engine::Vector3& /*moveDir*/) {}
    /// Appends every ball in flight (thrown and cannon balls) to `out`.
    virtual void ballsInFlight(std::vector<BallInFlight>& /*out*/) const {}
    /// The match's next object id for a ball or a box; empty: the body numbers its own.
    virtual std::optional<int> nextObjectId() { return std::nullopt; }
    /// A part of a character (its ball root, or a trunk or arm segment as the ragdoll is built)
    /// gets the match's contact rules; a part asked again keeps the rules it has.
    virtual void addHitRule(engine::Object& /*part*/) {}
};

/// What the match shows: the HUD's ball pips and drop-in tip, the screen-edge arrows.
class MatchScreen {
public:
    virtual ~MatchScreen() = default;

    virtual void bulletMaxChanged(const IBody& /*body*/) {}  ///< rebuild the pips for maxBulletCount
    virtual void bulletCountShown(int /*count*/) {}          ///< show that many filled pips
    virtual void showGameTip() {}
    virtual void towerArrow(TowerArrowSignal /*signal*/) {}
};

/// What the tower's pad sensor and the buffs a body carries ask of the match that the stage's
/// cannon tower runs in. Both are added to a body at run time and reach the match only through
/// the body's links; the tower's own answers (arena/TowerMatch) extend these. The base version
/// answers as a match without a tower's stage: "map 1, tower on", nothing made, nobody told.
class PadMatch {
public:
    virtual ~PadMatch() = default;

    virtual void SetRoundState(tumble::RoundState /*state*/) {}
    virtual bool HasTower() const { return true; }
    virtual bool BallDebug() const { return false; }
    virtual int MapNumber() const { return 1; }
    /// The player's input switch of the match bootstrap (true: input allowed).
    virtual void SetPlayerInputAllowed(bool /*allowed*/) {}
    virtual void Tip(const std::string& /*text*/, float /*seconds*/) {}
    virtual void TowerBulletPanel(bool /*show*/) {}
    virtual void TowerControlPanel(bool /*show*/) {}
    /// A HUD panel of its own for one buff to show itself on (each call a new one); none in
    /// scenes without a HUD.
    virtual engine::Object* BuffChip() { return nullptr; }
    /// The hidden model of the player on the tower; its character root.
    virtual engine::Object* MakePlayerCopy(const engine::Vector3& /*at*/, engine::Object& /*tower*/) { return nullptr; }
    /// The hidden model of a bot on the tower; its character root.
    virtual engine::Object* MakeBotCopy(IBody& /*bot*/, const engine::Vector3& /*at*/, engine::Object& /*tower*/) {
        return nullptr;
    }
    /// The stage's push trap is told that the player stands on the pad.
    virtual void PushTrap() {}

    /// The answers behind a body's (or a control's) links; the base version without any.
    static PadMatch& Of(const MatchLinks& links);
};

/// The stage's pieces a body meets: the tower, the stage prop, the spring, the gear tile.
class MatchStage {
public:
    virtual ~MatchStage() = default;

    virtual bool freeTowerOffered() const { return false; }  ///< the match has a tower and nobody mans it
    /// The match's tower (or the stage's, without a match controller): its high camera point;
    /// none without a tower.
    virtual engine::Object* towerHighView() const { return nullptr; }
    /// Where the match's tower stands, while the match has a usable tower; none otherwise.
    virtual std::optional<engine::Vector3> towerRootPosition() const { return std::nullopt; }
    virtual bool stagePropCarried() const { return false; }  ///< the player carries the stage prop
    /// The jump pick-up's spring effect under a body bounces.
    virtual void springBounce(engine::Object& /*effect*/) {}
    virtual bool gearTileFillable() const { return false; }  ///< the match has started and no trap holds the tile
    /// Adds `amount` to the tile's fill for the body standing on it; true when that filled it
    /// and set the trap off (the body is then the trap's owner).
    virtual bool fillGearTile(IBody& /*body*/, float /*amount*/) { return false; }
    virtual void emptyGearTile() {}  ///< the filling body stepped off: the fill starts over
    /// An ongoing contact of a foot of this match's player body (player set) or a bot's (bot
    /// set), for the stage's trap that watches the feet; nothing on a stage without one.
    virtual void footContact(const engine::Collision& /*contact*/, IBody* /*player*/, IBody* /*bot*/) {}
    /// What the stage's cannon tower asks of this match, for the tower's pad sensor and the buffs
    /// a body carries; not owned. Empty on a stage without a tower.
    virtual std::weak_ptr<PadMatch> towerMatch() const { return {}; }
};

/// The four interfaces as one thing to hand over. A default-made set is the stage without a
/// match: each interface is its base version. Kept by value in the body (and in the controls
/// that stand apart from a body); a set a match handed over shares the ownership of the object
/// behind its interfaces, so they live as long as anyone holds the set.
class MatchLinks {
public:
    MatchLinks();
    /// `owner` keeps the object behind the four interfaces alive for as long as the set is held.
    MatchLinks(MatchRound& round, MatchBalls& balls, MatchScreen& screen, MatchStage& stage,
               std::shared_ptr<const void> owner);

    MatchRound& round() const { return *round_; }
    MatchBalls& balls() const { return *balls_; }
    MatchScreen& screen() const { return *screen_; }
    MatchStage& stage() const { return *stage_; }

    /// True for a set a match handed over (every interface its own).
    bool forMatch() const { return forMatch_; }

    /// The set a stage without a match hands over; what a default-made set holds.
    static const MatchLinks& NoMatch();

private:
    MatchRound* round_;
    MatchBalls* balls_;
    MatchScreen* screen_;
    MatchStage* stage_;
    std::shared_ptr<const void> owner_;
    bool forMatch_ = false;
};

}  // namespace tumble
