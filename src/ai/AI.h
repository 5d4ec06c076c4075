#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ai/BotMatch.h"
#include "ai/NPCActionLoader.h"
#include "ai/NPCAttackLoader.h"
#include "ai/NPCDistribution.h"
#include "ai/NPCDodgeLoader.h"
#include "ai/NPCThrowLoader.h"
#include "ai/NPCTurretLoader.h"
#include "core/MatchStream.h"
#include "engine/Handle.h"
#include "engine/Mathf.h"

namespace engine {
class Object;
class Random;
}

namespace tumble {

class AIRole;
class BrainBody;
class GameController;
class PlayerInfo;
class RagdollBody;

/// A character's brain: a plain object that decides once per frame where its character walks,
/// which way it faces and when it throws. It never moves a limb; it only writes the walk and
/// facing wishes and asks for the throw, through its BrainBody. What every brain shares lives
/// here: the difficulty figures read from the behaviour rows of the character's slot, the
/// perception of flying balls and near players, the dodge rolls and the steering geometry.
///
/// A bot's brain is owned by its AIRole; the player's, when a brain plays for the player, by
/// the driver that runs it. Every object a brain remembers is a handle: a ball, player or box
/// that is destroyed meanwhile reads as gone.
class AI {
public:
    using DelegateColliderMagicBox = std::function<void()>;

    /// The match this brain thinks in: a bot's brain takes its role's; whoever makes a brain
    /// for another body hands it over before its first thought.
    BotMatch match;

    virtual ~AI();
    AI(const AI&) = delete;
    AI& operator=(const AI&) = delete;

    /// The first plan, when play begins.
    virtual void StartAI() {}
    /// One frame of thinking.
    virtual void DoUpdate() {}
    /// Binds OnColliderMagicBox to the brain's own answer.
    virtual void InitDelegate() {}
    /// The character took a ball from a magic box (its ball count rose).
    DelegateColliderMagicBox OnColliderMagicBox;

    /// The match's random stream, handed by whoever makes the brain: every roll and pick of the
    /// brain draws from it, and so does the line-up the first brain of a run settles. A brain
    /// made without one (a test) draws from a stream of its own.
    MatchStream draws;

    // Difficulty, fixed when the brain is made.
    std::optional<NPCDistribution> distribution;  ///< the tier's distribution row; none without one
    engine::Handle<AIRole> role;  ///< the bot driven; empty when the brain plays for the player
    int aiIndex = 0;              ///< the slot whose behaviour rows were read
    std::optional<NPCAction> m_Action;
    std::optional<NPCAttack> m_Attack;
    std::optional<NPCThrow> m_Throw;
    float playerNearDistance = 4.0f;  ///< m, inner edge of the throwing band against players
    float playerFarDistance = 6.0f;   ///< m, outer edge
    float playerAngel = 10.0f;        ///< degrees: walk direction to target, below which it throws
    float turretNearDistance = 12.0f; ///< m, the band against the cannon
    float turretFarDistance = 14.0f;
    float turretAngel = 10.0f;        ///< degrees
    std::optional<NPCDodge> m_Dodge;  ///< none: the character never dodges
    float ballResponse = 0.0f;        ///< m, radius in which a flying ball is noticed
    float playerResponse = 0.0f;      ///< m, radius in which a player is noticed
    float pitfallResponse = 0.0f;     ///< held; no brain reads it
    float ballProbability = 0.0f;     ///< chance to dodge a noticed ball
    float playerProbability = 0.0f;   ///< chance to react to a noticed player
    float pitfallProbability = 0.0f;  ///< held; no brain reads it
    std::optional<NPCTurret> m_Turret;

    // Reactions.
    engine::Handle<engine::Object> checkedBall;  ///< the flying ball being reacted to
    bool checkedBallProbability = false;         ///< the one dodge roll made for it
    engine::Handle<engine::Object> checkedPlayer;  ///< the player (character root) being reacted to
    bool checkedPlayerProbability = false;         ///< the one reaction roll made for them
    std::vector<engine::Handle<engine::Object>> ps;  ///< CheckPlayers' work list, nearest first, this character first among equals

    /// The driven character.
    BrainBody& body() const { return *body_; }

    // Perception.
    /// The first ball in flight within ballResponse that this character did not throw.
    engine::Object* CheckBall();
    bool IsInResponseForBall(const engine::Object* ball) const;
    /// The farthest player, by where their bodies stood at the last physics step, when even
    /// that one lies within playerResponse; nullptr when anybody is farther, or when this
    /// character is alone.
    engine::Object* CheckPlayers();
    bool IsInResponseForPlayer(const engine::Object* player) const;

    // Geometry (degrees, metres).
    /// Unit vector from a to b; zero when they lie closer than 0.00001.
    static engine::Vector3 Direction(const engine::Vector3& a, const engine::Vector3& b);
    /// Heading of d from +z toward +x, in [0, 360); 0 for a zero or vertical d.
    static float Yaw(const engine::Vector3& d);
    static bool IsZero(const engine::Vector3& v);
    /// 0 to 180; 0 when either vector is (near) zero.
    static float AngleBetween(const engine::Vector3& a, const engine::Vector3& b);

    /// What a brain needs of another character, resolved from its root (any part may be null).
    struct Character {
        engine::Object* root = nullptr;
        RagdollBody* body = nullptr;
        PlayerInfo* info = nullptr;
        engine::Vector3 playerPos{0.0f};  ///< where its body stood at the last physics step
    };
    static Character Resolve(engine::Object* root);

protected:
    /// Reads the behaviour rows of the character's slot and hides its rings. `bot` is the bot
    /// root when the brain drives a bot; `draws` is the match's stream (none: one of its own).
    AI(std::unique_ptr<BrainBody> body, AIRole* bot, std::shared_ptr<engine::Random> draws);
    /// A brain that drives nobody (stand-ins in tests): its body reads as absent, it keeps the
    /// built-in difficulty and it reads no table.
    AI();

    /// The tier's rows for this character's slot; every missing link keeps the defaults.
    void InitDistribution();
    /// False when the brain must not act this frame: the tower copy, a round state outside
    /// play (0, 4, 5, 6, or no match), or a body neither idle nor walking.
    bool PassesGate() const;
    /// A roll in [0, 1] below the probability.
    bool Roll(float probability);

    void SteerAlong(const engine::Vector3& d);
    /// Steers toward p as a walk to a goal, with the stuck check: a character that is steered
    /// toward goals frame after frame and has not gone kHeadway in kStuckSeconds is held back
    /// by something (a brick, a body) and steps aside across its way for a while, one side and
    /// then the other, each time longer, before it goes straight again. Within kGoalReach of
    /// the goal pressing on is arriving (a box, a pad), not being stuck.
    void SteerToward(const engine::Vector3& p);
    void SteerAwayFrom(const engine::Vector3& p);

public:
    static constexpr float kHeadway = 0.5f;       ///< m over the ground that counts as getting on
    static constexpr float kStuckSeconds = 2.0f;  ///< s without headway before stepping aside
    static constexpr float kDetourSeconds = 1.5f; ///< s of the first step aside; later ones grow
    static constexpr int kMaxDetourSteps = 3;     ///< the longest step aside, in kDetourSeconds
    static constexpr float kGoalReach = 1.0f;     ///< m from the goal within which nothing is stuck

protected:
    engine::Vector3 MyPosition() const;
    /// True for this character's own root.
    bool IsMe(const engine::Object* root) const;

    /// Hides both response rings of the body.
    void HideRings();
    /// With a dodge row the rings show the ball and player radii; without one they stay hidden.
    void ShowRings();

private:
    struct PlayerDistance {
        engine::Object* root;
        float distance;  ///< m
        bool self;
        size_t index;  ///< place in the player list, the last tie-break
    };
    /// The stuck check of SteerToward: where the last headway was made and for how long none
    /// has been, and the step aside under way.
    struct Headway {
        int64_t frame = -2;           ///< the frame of the last goal steering
        engine::Vector3 from{0.0f};   ///< where the body stood when it last got on
        float stalled = 0.0f;         ///< s of goal steering since then
        float detourLeft = 0.0f;      ///< s of the step aside still to go
        float detourSide = 1.0f;      ///< +1 to the left of the way, -1 to the right
        int detours = 0;              ///< steps aside since the body last got on by itself
    };
    /// The way to go this frame for a walk from `me` toward `goal` along `direct`.
    engine::Vector3 AroundWhatStops(const engine::Vector3& me, const engine::Vector3& goal, const engine::Vector3& direct);
    Headway headway_;
    std::unique_ptr<BrainBody> body_;
    std::vector<PlayerDistance> order_;  ///< CheckPlayers' scratch list, kept to spare a per-frame allocation
};

}  // namespace tumble
