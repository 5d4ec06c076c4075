#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Mathf.h"

namespace tumble {

/// Where bodies are dropped in: one of the stage's spawn areas, away from the bots.
///
/// One per stage scene; `instance` is a handle.
class PlayerBornPositionController : public engine::Component {
public:
    static engine::Handle<PlayerBornPositionController> instance;

    void Awake() override { instance = this; }
    /// The next body spawn point.
    engine::Vector3 getPlayerBornPositionInScene();
    engine::Vector3 GetMapcenter1() const;
    /// Shrinks one random spawn area.
    void setBornPlaneScale();
};

/// Where magic boxes and pick-ups appear: a point of the stage at least 2 from every standing bot.
///
/// One per stage scene; `instance` is a handle.
class BornPositionController : public engine::Component {
public:
    static engine::Handle<BornPositionController> instance;

    void Awake() override { instance = this; }
    engine::Vector3 getBornPositionInScene();
    engine::Vector3 GetMapcenter1() const;
};

}  // namespace tumble
