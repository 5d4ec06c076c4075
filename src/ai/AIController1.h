#pragma once
#include <memory>
#include <vector>

#include "ai/AI.h"
#include "engine/Handle.h"
#include "engine/Mathf.h"

namespace engine {
class Object;
}

namespace tumble {

class AIRole;
class BrainBody;

/// The standard brain (match modes 1 and 2): the character alternates between fetching a ball
/// at a magic box (action 1) and attacking a player (action 3). On the way it flees flying balls
/// with a rolled chance, flees unarmed players who come close and turns on armed ones; it
/// throws once its target lies inside its distance band and its walk points at the target.
///
/// Re-planning is bounded: the target pickers and the re-plan call each other, and a chain of
/// more than kMaxReplanDraws draws in one re-plan gives up and fetches a ball instead.
/// The steps are virtual and protected so the other brains can build on them.
class AIController1 : public AI {
public:
    /// Draws one re-plan may chain before the brain settles for fetching a ball.
    static constexpr int kMaxReplanDraws = 6;
    /// m: reaching the map centre this near ends the walk back.
    static constexpr float kCentreReach = 3.0f;

    /// `draws` is the match's stream (none: one of the brain's own).
    explicit AIController1(AIRole& bot, std::shared_ptr<engine::Random> draws = nullptr);
    /// Drives any character, the player's included.
    explicit AIController1(std::unique_ptr<BrainBody> body, std::shared_ptr<engine::Random> draws = nullptr);

    void StartAI() override;
    void DoUpdate() override;
    void InitDelegate() override;

    engine::Vector3 LookDirection{0.0f};  ///< kept for the other brains; no step uses it
    /// Action 1: the magic box walked to; action 3: the attacked player's body object (or a box
    /// while the character still has no ball).
    engine::Handle<engine::Object> target;
    int action_type = 0;          ///< 1 fetch a ball, 3 attack a player
    std::vector<int> actionList;  ///< candidates of the last re-plan
    /// A player (character root) a reaction chose to attack; the next target choice takes it.
    engine::Handle<engine::Object> closePlayer;

protected:
    void OnColliderMagicBoxFuction();

    virtual void RandomCheck();
    virtual void CheckCanAction();
    virtual void DoCheck();
    virtual void CheckCanCatch();
    virtual void CheckThrowPlayer();
    void DoActionType1();
    void DoActionType3();
    void tryAttackTarget();
    void tryCatchTarget();

    /// Walk to the target with the stuck test: standing on it while not walking sends the
    /// character to the map centre.
    void WalkToTarget();
    /// The walk back to the map centre (move state 4).
    void WalkToCentre();
    /// Counts the other players that are in, standing and alive.
    int CountOpponents() const;
    /// The end of a chain of re-plans that found nothing: fetch a ball.
    void GiveUpReplanning();
    /// The position of the target object; false when there is none.
    bool TargetPosition(engine::Vector3& out) const;

    /// One frame of the plan by the body's move state: 4 walks back to the centre, 5 stays on
    /// the gear tile, 3 acts on the target (re-planning first when it is gone or hidden): action
    /// 3 attacks, 1 fetches, any other is OtherAction's.
    void RunMoveState();
    /// A line of the attack's ball watch (a ball noticed, its roll failed, a flight from it);
    /// this brain keeps its attack quiet.
    virtual void AttackNote(const char* /*line*/) {}
    /// Move state 5; this brain has no gear tile and does nothing.
    virtual void OnGearTile() {}
    /// Move state 3 with an action other than 1 and 3; this brain re-plans.
    virtual void OtherAction() { RandomCheck(); }
    /// A body target that has left play (its character gone or out, it fallen, dead, on the
    /// tower or down): the brain re-plans rather than walk after it. False for any other target.
    static bool TargetLeftPlay(const engine::Object& target);
    /// A character's body: its ragdoll or its collision probe.
    static bool IsCharacterBody(const engine::Object& o);

    int replanDepth_ = 0;  ///< re-plans running inside one another
    std::vector<engine::Object*> boxes_;  ///< CheckCanCatch's scratch list, kept between calls
};

}  // namespace tumble
