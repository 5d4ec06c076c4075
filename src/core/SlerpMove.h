#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"

namespace tumble {

/// A little figure that walks over the menu's globe: it walks from a start marker to an end
/// marker along the sphere in 5 s, rests 2 s, then walks on to a random waypoint.
class SlerpMove : public engine::Component {
public:
    SlerpMove();

    engine::Handle<engine::Object> startPositions;  ///< parent of the possible first start points
    engine::Handle<engine::Object> endPositions;    ///< parent of the possible first end points
    engine::Handle<engine::Object> earthPos;        ///< the globe's centre
    float startTime = 0.0f;
    engine::Handle<engine::Object> sunrise;  ///< marker at the start of the current walk
    engine::Handle<engine::Object> sunset;   ///< marker at its end
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Object> walk;     ///< parent of the waypoints of later walks
    int32_t state = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void nextPosition();
};

}  // namespace tumble
