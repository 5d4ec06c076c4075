#pragma once
#include <memory>
#include <vector>

#include "core/ParabolaPath.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

namespace engine {
class MeshRenderer;
}

namespace tumble {

class TowerMatch;

class NewProjectorController;
class TowerController;

/// The chosen tower point and the number of the aim area that goes with it.
struct RandomPositionInfo {
    engine::Handle<engine::Object> posTF;
    int rand = 0;
};

/// The candidate tower points (its children). `instance` is a handle.
class TowerPositionController : public engine::Component {
public:
    static engine::Handle<TowerPositionController> instance;
    void Awake() override { instance = this; }
    /// Always the fourth point, with aim area 4 (none without four points).
    RandomPositionInfo RandomTowerPosition() const;
};

/// Puts the tower at its point when it starts and gives its aim marker the control area
/// "ControlArea" + the area number. Owned by the tower object.
class TowPosition : public engine::Component {
public:
    engine::Handle<NewProjectorController> projector;
    void Start() override;
};

/// The ring that invites the player to the free tower: it pulses between two scales and shows
/// only while the tower is free and the player carries more than two balls.
class TowerEffect : public engine::Component {
public:
    /// The match the stage handed this part (HandTowerMatch); not owned.
    std::weak_ptr<TowerMatch> towerMatch;
    engine::Vector3 minScale{4.5f, 4.5f, 1.0f};
    engine::Vector3 maxScale{7.0f, 7.0f, 1.0f};
    engine::Handle<engine::MeshRenderer> render;
    void Start() override;
    void Update() override;

private:
    float phase_ = 0.0f;  ///< s into the 2 s pulse
};

/// The row of pips over the tower while it is manned.
class TowerLifeController : public engine::Component {
public:
    engine::Handle<TowerController> tc;
    std::vector<engine::Handle<engine::Object>> lifeList;
    int totalLife = 0;
    void Start() override;
    void Update() override;
};

/// A projectile on a high parabola to its target that draws its trail.
class Missile : public engine::Component {
public:
    engine::Handle<engine::Object> target;
    float height = 16.0f;
    float gravity = -9.8f;
    ParabolaPath path;
    int index = 0;
    void Start() override;
    void Update() override;
};

}  // namespace tumble
