#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/MatchStream.h"
#include "core/ParabolaPath.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Mathf.h"
#include "engine/Object.h"
#include "match/BallInfo.h"
#include "match/ThrowBallFactory.h"

namespace tumble {

struct MatchSetup;
class RandomBallFactory;
class TowerController;

/// Marks the cannon's muzzle object; the cannon balls start at its position.
class BallSpeek : public engine::Component {};

/// The cannon of the tower: each shot makes one cannon ball at the muzzle, armed from the start
/// (tag and layer "ball", a cannon ball to the hit rules), sized by the gunner's buffs, the
/// cannon-ball size level and its catalogue entry, and flown by a BallController.
///
/// A component on the tower object. The live balls are listed in ballList (handles); a ball
/// leaves the list when it ends.
class BallFactory : public engine::Component {
public:
    /// The ball look of a bot gunner (its character root): false when it has none. Handed over
    /// by the stage's builder, which knows the bots; empty: a bot's shot gets the first ball look.
    bool (*botBallOf)(engine::Object& gunner, ThrowBallFactory::BotBall& out) = nullptr;

    /// The live cannon balls of this tower.
    std::vector<engine::Handle<engine::Object>> ballList;
    /// The parent of the cannon balls; none keeps them at the scene's top.
    engine::Handle<engine::Object> SceneRoot;
    /// The muzzle (the object with BallSpeek).
    engine::Handle<engine::Object> ballSpeak;
    /// What the lobby chose for this match (the cannon level scales the balls), handed over by
    /// the scene builder; without one the balls keep the plain size.
    std::shared_ptr<const MatchSetup> matchSetup;
    const MatchSetup& setup() const;
    /// The match's stream, handed by the scene builder and on to every ball fired, whose spin
    /// is drawn from it.
    MatchStream draws;

    /// The tower's shot through the cannon on the tower object (none: no shot). The scene
    /// builder hands it to the tower as it builds the cannon in.
    static void FireFromTower(TowerController& tower, engine::Object* gunner, bool isNpc, int itemId);
    /// Fires one cannon ball owned by `belongTo` (the gunner's role object). isNpc: a bot's
    /// shot, whose ball look comes from `bot`; otherwise itemId -1 for the equipped ball or a
    /// ball item id. Nothing during game over. Returns the ball (null when none was made).
    engine::Object* createBall(engine::Object* belongTo, bool isNpc, int itemId,
                               const ThrowBallFactory::BotBall* bot = nullptr);
    void startFire() { StopAllCoroutines(); }
    void stopFire() { StopAllCoroutines(); }
    void startGame() {}
    /// Destroys every live ball and empties the list (the dragged bodies are not released).
    void endGame();
    void destroyBall(const engine::Object& ball);
    const std::vector<engine::Handle<engine::Object>>& getBallList() const { return ballList; }
    static float GetGameModelScale(int v);

    /// The ball number a template id names: its decimal digits from the third one on (1203 is
    /// ball 3). None for an id too short to carry one, or a negative one.
    static std::optional<int> BallNumberOf(int templateId);
};

/// The flight of a cannon ball: along a ballistic path (apex 2 above the higher end) from the
/// muzzle to the tower's aim point, handed to the physics at the landing with a push back
/// towards the tower and down, and ended when it stops, falls out of the world or its lifetime
/// runs out. The falling-ball dropper uses it too: hovering (state 2) until it lets the ball
/// fall (state 1).
///
/// Owned by the ball's object. Only destroySelf destroys the ball (and the factory's endGame).
class BallController : public BallFlight {
public:
    static constexpr float kPathHeight = 2.0f;
    static constexpr float kGravity = -9.8f;
    static constexpr float kFallOutHeight = -15.0f;
    static constexpr float kStopDistanceSqr = 0.5f;  ///< a free ball must move more in a check
    static constexpr float kLandingPush = 1000.0f;

    float dTime = 0.0f;   ///< path time reached
    float speed = 0.03f;  ///< path time added per physics step
    engine::Handle<TowerController> sendTower;
    engine::Handle<BallFactory> ballFactory1;
    engine::Handle<RandomBallFactory> ballFactory2;
    engine::Handle<engine::Object> landProjector;
    engine::Handle<engine::Object> sendPlayer;
    /// The match's stream the spin and the colour are drawn from, handed by the factory that
    /// makes the ball.
    MatchStream draws;
    float angel = 10.0f;  ///< the tower's angle at the shot
    ParabolaPath path;
    engine::Vector3 MoveSpeed{0.0f};
    engine::Vector3 ForceDirect{0.0f};  ///< the barrel's horizontal forward at the flight's start
    int32_t state = 0;                  ///< 0 on the path, 1 free, 2 hovering (dropper)
    engine::Vector3 lastPos{0.0f};
    float checkTime = 500.0f;  ///< ms between stop checks
    float currentTime = 0.0f;  ///< ms since the last stop check
    int32_t BallSmokeTimes = 3;
    int32_t BallDustTimes = 3;
    int32_t BallStarTimes = 3;

    void InitPhysicsData(int type);
    void BestDestroySlef() override;
    /// Drops the ball from its factory's (or dropper's) list and destroys it.
    void destroySelf();
    void setRandomBallFactory(RandomBallFactory* f);
    void freeBall();
    void runFreeBall();
    void randomColor();
    int32_t GetBallState() const { return state; }
    static float GetGameModelScale(int v);

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    bool ended_ = false;
};

}  // namespace tumble
