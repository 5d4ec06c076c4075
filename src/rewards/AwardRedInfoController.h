#pragma once
#include "engine/Component.h"

namespace tumble {

/// The level-award button's red dot: it wobbles about the view axis (a chain of turns to
/// -20, 20, -10, 10 and 0 degrees, then -20, 20 and a quicker -10, 10, 0), rests 2 s and wobbles
/// again for as long as it lives. Owned by its object; the turns end with it.
class AwardRedInfoController : public engine::Component {
public:
    static constexpr const char* kAgain = "moveDoRedImage";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    /// Starts one wobble; its end schedules the next.
    void moveDoRedImage();
};

}  // namespace tumble
