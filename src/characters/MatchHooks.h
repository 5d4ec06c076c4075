#pragma once
#include <optional>
#include <vector>

#include "engine/Mathf.h"

namespace engine {
class Object;
}

namespace tumble {

class IBody;
class PlayerInfo;
struct RoundPlayerDataInfo;

/// A ball in flight as a body watching for passing balls sees it.
struct BallInFlight {
    engine::Vector3 position{0.0f};
    int id = 0;                          ///< the ball's object id
    const engine::Object* owner = nullptr;  ///< the thrower's role object, null when gone
};

/// How the screen-edge arrows are told about the tower.
enum class TowerArrowSignal { Blink, StopBlink, Resume, Pause };

/// What the bodies, their controls, feet, sensors and camera ask of the match and the arena, and
/// the few things they tell them. Characters sit below match/ and arena/ and never include
/// them: the match side builds one set of slots, and the scene builder hands a set over as it
/// builds a stage. A stage without a match is handed `NoMatch()`, whose empty slots answer as a
/// stage without those classes would: false, nothing offered, nobody told. The match side's
/// slots answer the same while their class has no live `instance`.
///
/// Main thread only. A handed-over set is never changed and outlives every scene.
struct MatchHooks {
    // The match bootstrap (StartGame).
    bool (*lifeImagesShown)() = nullptr;  ///< the bodies show their life pips
    bool (*readyIsGo)() = nullptr;        ///< the ready count-down reached GO
    bool (*inputAllowed)() = nullptr;     ///< the match lets the player's input through

    // The player's match logic (Logic).
    bool (*roundPlaying)() = nullptr;  ///< the match is in its playing state
    void (*resetPlayer)() = nullptr;   ///< the player's body left the stage: respawn it
    void (*handsExtend)() = nullptr;   ///< the player's hands button was pressed

    // The match controller (GameController).
    bool (*beforeReadyPhase)() = nullptr;  ///< round state "before the ready phase"
    int (*playerHandStatus)() = nullptr;   ///< 1 normal, 2 raised, 3 carrying the stage prop
    void (*setPlayerHandStatus)(int status) = nullptr;
    bool (*freeTowerOffered)() = nullptr;  ///< the match has a tower and nobody mans it
    void (*removePlayer)(engine::Object& role) = nullptr;  ///< a character root leaves the match
    void (*gameOver)(int reason) = nullptr;
    bool (*matchOver)() = nullptr;  ///< round state "game over": the results stand as they are
    void (*mainPlayerThrow)() = nullptr;
    void (*useStageProp)() = nullptr;
    void (*takePlayerInfo)(PlayerInfo& info) = nullptr;  ///< the player's record, once its body is made
    /// The match's per-match counters while the match controller runs and is not over; null
    /// otherwise.
    RoundPlayerDataInfo* (*roundRecord)() = nullptr;
    bool (*stickyDrag)() = nullptr;       ///< round state "the player is dragged by a sticky ball"
    void (*endStickyDrag)() = nullptr;    ///< back to the playing round state
    /// The match's tower (or the stage's, without a match controller): its high camera point,
    /// and that point's cached rotation; none without a tower.
    engine::Object* (*towerHighView)() = nullptr;
    std::optional<engine::Quaternion> (*towerHighRotation)() = nullptr;

    // The balls (ThrowBallFactory, CatchController, CatchManager).
    /// The body's next held ball of the equipped kind (itemId -1) or of that ball item; null
    /// without a ball factory in the scene.
    engine::Object* (*createThrowBall)(IBody& body, int itemId) = nullptr;
    /// Gives a held ball its id and its owner (a negative id keeps the ball's own).
    void (*markHeldBall)(engine::Object& ball, int objectId, engine::Object* owner) = nullptr;
    /// Starts the flight of a held ball thrown by `owner` from begin towards end.
    void (*launchBall)(engine::Object& ball, engine::Object* owner, const engine::Vector3& begin,
                       const engine::Vector3& end, const engine::Vector3& moveDir) = nullptr;
    /// Appends every ball in flight (thrown and cannon balls) to `out`.
    void (*ballsInFlight)(std::vector<BallInFlight>& out) = nullptr;
    /// The match's next object id for a ball or a box; empty: the body numbers its own.
    int (*nextObjectId)() = nullptr;
    /// Where the match's tower stands, while the match has a usable tower; none otherwise.
    std::optional<engine::Vector3> (*towerRootPosition)() = nullptr;
    /// A part of a character (its ball root, or a trunk or arm segment as the ragdoll is built)
    /// gets the match's contact rules, once.
    void (*addHitRule)(engine::Object& part) = nullptr;
    /// The match runs the ball debug tool (held balls come from the ball bag).
    bool (*ballDebug)() = nullptr;

    // The score board (PlayerScoreController).
    /// A character's last life is gone: its score entry counts it out and the board is redrawn.
    void (*countOut)(engine::Object& role) = nullptr;

    // The match HUD (UIController): the player's ball pips.
    void (*bulletMaxChanged)(const IBody& body) = nullptr;  ///< rebuild the pips for maxBulletCount
    void (*bulletCountShown)(int count) = nullptr;          ///< show that many filled pips

    // The training controller (NewPlayerHelpController).
    void (*trainingThrow)() = nullptr;
    void (*trainingTakePlayerInfo)(PlayerInfo& info) = nullptr;
    void (*trainingDrag)() = nullptr;  ///< the stick was dragged in training

    // The match HUD (UIController): the drop-in tip.
    void (*showGameTip)() = nullptr;

    // The arena: screen-edge arrows (ArrowManager) and the stage's bomb prop (StagePropController).
    void (*towerArrow)(TowerArrowSignal signal) = nullptr;
    bool (*stagePropCarried)() = nullptr;  ///< the player carries the stage prop
    /// The jump pick-up's spring effect under a body bounces (SpringController on `effect`).
    void (*springBounce)(engine::Object& effect) = nullptr;

    // The map's gear tile (GearTileFill).
    bool (*gearTileFillable)() = nullptr;  ///< the match has started and no trap holds the tile
    /// Adds `amount` to the tile's fill for the body standing on it; true when that filled it
    /// and set the trap off (the body is then the trap's owner).
    bool (*fillGearTile)(IBody& body, float amount) = nullptr;
    void (*emptyGearTile)() = nullptr;  ///< the filling body stepped off: the fill starts over

    /// True for a set a match hands over: every slot above must then be filled (asserts in
    /// debug builds when one is empty).
    bool forMatch = false;

    /// The set the scene being played was handed; an empty set until a scene builder hands one
    /// over. One pointer read, so the body's physics step may ask it every step.
    static const MatchHooks& Get() { return *current_; }
    /// Hands `hooks` over to the bodies and the other callers until the next scene's builder
    /// hands over its own. Not owned; the set must outlive every scene (a namespace-scope or
    /// function-local constant).
    static void Use(const MatchHooks& hooks);
    /// Back to the empty set nobody handed over (a new scene is being built).
    static void Forget();
    /// True while the current scene's builder has handed over a set.
    static bool Handed() { return current_ != &Unset(); }
    /// The stand-in for a stage without a match: every slot empty, so every caller answers its
    /// default. It is not the empty set nobody handed over, so a test can tell the two apart.
    static const MatchHooks& NoMatch();
    /// How many slots are empty.
    int EmptySlots() const;

    // What callers read; each answers the empty-slot default.
    static bool Ask(bool (*slot)()) { return slot && slot(); }
    static int PlayerHandStatus() {
        const MatchHooks& h = Get();
        return h.playerHandStatus ? h.playerHandStatus() : 1;
    }

private:
    static const MatchHooks& Unset();
    static const MatchHooks* current_;
};

}  // namespace tumble
