#pragma once
#include <memory>
#include "core/MatchStream.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "arena/TowerGear.h"

namespace tumble {

class TowerMatch;

/// The tower pad of a stage: where the pad that mounts the cannon tower is offered.
///
/// One per stage, on the object whose children are the pad points; the pad and its fill gauge
/// are its last two children. `instance` is a handle. Main thread only.
class TowerGearController : public engine::Component {
public:
    /// The match the stage handed this part (HandTowerMatch); not owned.
    std::weak_ptr<TowerMatch> towerMatch;
    /// The match's random stream, handed over by the scene builder.
    MatchStream draws;
    static engine::Handle<TowerGearController> instance;

    /// The pad that mounts the tower, and its fill gauge (placed on the pad).
    engine::Handle<engine::Object> openTowerGear;
    engine::Handle<engine::Object> openTowerGearSlider;

    void Awake() override { instance = this; }
    void Start() override { CheckInit(); }
    /// Makes the pad and the gauge from their templates when the stage has none, hidden.
    void CheckInit();
    /// The open pad, or nullptr while none is offered.
    engine::Object* GetOpenTowerGear() const;
    /// The open pad's record of who stands on it, or nullptr while none is offered.
    TowerGear* GetOpenTowerGearScript() const {
        engine::Object* pad = GetOpenTowerGear();
        return pad ? pad->GetComponent<TowerGear>() : nullptr;
    }
    /// Shows the pad and its gauge at a random pad point (never the pad or the gauge
    /// themselves) and makes the pad the tower's control area. Nothing while the arena has no
    /// usable tower.
    void RandomGear();
    /// Hides the pad and forgets its body; the gauge stays as it is.
    void CloseShowGear();

    /// Pads offered this match.
    int gearsOffered() const { return offered_; }

private:
    int offered_ = 0;
};

}  // namespace tumble
