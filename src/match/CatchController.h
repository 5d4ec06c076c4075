#pragma once
#include <cstdint>

#include "core/ParabolaPath.h"
#include "engine/Mathf.h"
#include "match/BallInfo.h"

namespace tumble {

/// The flight of a thrown ball: along a ballistic path from the aim line's begin point to the
/// thrower's aim point, armed as a hitting ball after its first three physics steps, free to the
/// rigid-body physics once it touches the ground or the tower's battery, and ended when it
/// stops, falls out of the world or its lifetime runs out.
///
/// Added to a ball when it is thrown and owned by the ball's object. From the throw on the ball
/// owns itself: only destroySelf (and the lifetime, through BestDestroySlef) destroys it; the
/// catch manager's list of balls in flight only refers to it.
class CatchController : public BallFlight {
public:
    static constexpr float kArmTime = 0.1f;     ///< path time after which the ball hits
    static constexpr float kPathHeight = 1.0f;  ///< m, apex above the higher end
    static constexpr float kGravity = -9.8f;
    static constexpr float kFallOutHeight = -15.0f;
    static constexpr float kStopDistanceSqr = 0.25f;  ///< a free ball must move more in a check

    ParabolaPath path;
    int32_t state = 0;  ///< 0 on the path, 1 free
    engine::Vector3 beginPos{0.0f};
    engine::Vector3 endPos{0.0f};
    float dTime = 0.0f;  ///< path time reached
    engine::Vector3 lastPos{0.0f};
    float checkTime = 1000.0f;  ///< ms between stop checks
    float currentTime = 0.0f;   ///< ms since the last stop check
    float speed = 0.03f;        ///< path time added per physics step
    engine::Vector3 moveDir{0.0f};
    int32_t BallSmokeTimes = 3;
    int32_t BallDustTimes = 3;
    int32_t BallStarTimes = 3;

    /// The ball's physics from its BallData.xml type; a missing type changes nothing.
    void InitPhysicsData(int type);
    /// Ends the ball (see BallFlight).
    void destroySelf();
    void BestDestroySlef() override { destroySelf(); }
    static float GetGameModelScale(int v);

    /// The flight set-up, in the physics step after the throw.
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    /// Releases every body a sticky ball drags: the player back to play and respawned, a bot
    /// through the bots' roster. Shared by the cannon balls' end.
    static void ReleaseDragged(BallInfo& ball);

private:
    bool ended_ = false;
};

}  // namespace tumble
