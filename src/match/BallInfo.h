#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

namespace tumble {

/// The record on every thrown ball, cannon ball and magic box. Only what the score reads so far;
/// the ball flight fills it when it makes or throws a ball.
///
/// Owned by the ball's object; the score and the hit rules read it through the touching object.
class BallInfo : public engine::Component {
public:
    /// 1 cannon ball, 2 thrown or catchable ball; a magic box keeps 0.
    int32_t rollerType = 0;
    /// The thrower's role object; the credit of a hit goes to it. A handle, because the thrower
    /// may leave the match while its ball is still in the air.
    engine::Handle<engine::Object> belongTo;
    /// The ball's id from the match's id counter.
    int32_t objectId = 0;
};

}  // namespace tumble
