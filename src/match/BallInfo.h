#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "core/MatchStream.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "match/AllBallDataInfo.h"

namespace tumble {

/// What ends a ball in flight: the thrown balls' flight (CatchController) and the cannon balls'
/// answer it, so the lifetime below can end either kind without knowing which it is.
class BallFlight : public engine::Component {
public:
    /// Ends the ball: releases the bodies a sticky ball drags, drops it from the lists that
    /// refer to it and destroys its object (at the end of the frame).
    virtual void BestDestroySlef() = 0;
};

/// The record on every thrown ball, cannon ball and magic box: where the ball comes from, whose
/// it is, its id, its own copy of its ball-table row, the bodies a sticky ball drags and its
/// lifetime.
///
/// Owned by the ball's (or the box's touchable part's) object; the score, the hit rules and the
/// bots read it through the touching object. Every reference it keeps is a handle: a thrower, a
/// dragged body or the ball itself may be gone by the time somebody reads it.
class BallInfo : public engine::Component {
public:
    static constexpr int32_t kCannonBall = 1;
    static constexpr int32_t kThrownBall = 2;

    /// 1 cannon ball, 2 thrown or catchable ball; a magic box keeps 0.
    int32_t rollerType = 0;
    /// Set by templates only; no rule reads it.
    int32_t ballType = 0;
    /// A sticky ball drags the bodies in massPlayerList.
    bool isMass = false;
    /// The body objects (the IBody's objects) a sticky ball drags, in capture order.
    std::vector<engine::Handle<engine::Object>> massPlayerList;
    /// The thrower's role object; the credit of a hit goes to it. A handle, because the thrower
    /// may leave the match while its ball is still in the air.
    engine::Handle<engine::Object> belongTo;
    /// The ball's id from the match's id counter; a box gets a new one each time it is shown.
    int32_t objectId = 0;
    /// A magic box's special draw handed it out; the match's tools count such balls.
    bool drawnSpecial = false;
    /// A magic box's: the stream its opening draws from, handed by the manager that makes the
    /// box (the match's, or the training yard's).
    MatchStream draws;
    /// This ball's own copy of its ball-table row; none keeps the ball plain (never sticky, no
    /// lifetime).
    std::optional<AllBallDataInfo> allBallInfo;
    bool isStartAlive = false;
    float aliveTime = 0.0f;  ///< s of game time since the lifetime started
    float allTime = 0.0f;    ///< s, the lifetime

    /// True for a ball whose row makes it sticky.
    bool IsSticky() const { return allBallInfo && allBallInfo->function == AllBallDataInfo::kFunctionSticky; }
    /// Starts the lifetime when the row gives one (time above 0); otherwise nothing.
    void StartAliveTime();
    /// The lifetime: once it has run out the ball ends through its flight.
    void Update() override;
};

}  // namespace tumble
