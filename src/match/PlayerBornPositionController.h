#pragma once
#include <vector>

#include "characters/GameConstants.h"
#include "core/MatchStream.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Mathf.h"

namespace tumble {

class RandomPosition;

/// Where bodies are dropped in: a point of one of the stage's body spawn areas, which are this
/// object's children (each a RandomPosition over a flat mesh).
///
/// One per stage scene, owned by its scene object; `instance` is a handle.
class PlayerBornPositionController : public engine::Component {
public:
    static engine::Handle<PlayerBornPositionController> instance;
    /// BeginGame once the ready stage has started (the match controller sets it).
    GameConstants::CameraMode mode = GameConstants::CameraMode::FirstAddPlayer;
    /// Cleared by the first area shrink after the ready start; nothing else reads it.
    bool allPlayerFirstBorn = true;
    /// The training scene's drop-in point ("mapcenter1").
    engine::Handle<engine::Object> mapcenter1;
    /// The match's stream the spawn area is drawn from, handed by the scene builder.
    MatchStream draws;

    void Awake() override { instance = this; }
    /// Moves over the arena's centre, keeping its own height; in training finds mapcenter1.
    void Start() override;
    /// The next body spawn point: one local unit or more from an area's centre lines.
    engine::Vector3 getPlayerBornPositionInScene();
    engine::Vector3 GetMapcenter1() const;
    /// Shrinks one random spawn area for good, so points drawn there lie near its centre.
    void setBornPlaneScale();
    /// The point is more than 5 from this object.
    bool checkIsOutCenter(const engine::Vector3& point) const;
};

/// Settings of the box and item spawn point search.
struct BornPositionSettings {
    /// A point must lie at least this far from every standing bot.
    float minBotDistance = 2.0f;
    /// Draws before the search gives up and takes the drawn point farthest from the bots.
    int maxDraws = 24;
};

/// Where magic boxes and pick-ups appear: a point of the stage's box spawn areas (this object's
/// children) at least 2 from every standing bot.
///
/// One per stage scene, owned by its scene object; `instance` is a handle.
class BornPositionController : public engine::Component {
public:
    static engine::Handle<BornPositionController> instance;
    /// Points handed out before; only checkNewPos reads it, and nothing fills it.
    std::vector<engine::Vector3> posList;
    /// The training scene's box point ("mapcenter2").
    engine::Handle<engine::Object> mapcenter1;
    BornPositionSettings settings;
    /// The match's stream the box area is drawn from, handed by the scene builder.
    MatchStream draws;

    void Awake() override { instance = this; }
    void Start() override;
    /// A point away from the bots. Bots standing everywhere cannot stall the caller: after
    /// settings.maxDraws refused draws the drawn point farthest from its nearest bot is returned.
    engine::Vector3 getBornPositionInScene();
    engine::Vector3 GetMapcenter1() const;
    /// No active bot body within settings.minBotDistance of the point.
    bool CheckPlayerPos(const engine::Vector3& point) const;
    /// No entry of posList within 1.5 of the point.
    bool checkNewPos(const engine::Vector3& point) const;

private:
    /// Distance from the point to the nearest active bot body; infinity without one.
    float NearestBotDistance(const engine::Vector3& point) const;
};

}  // namespace tumble
