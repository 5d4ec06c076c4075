#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "arena/TowerGear.h"

namespace tumble {

/// The tower pads of a stage: where the pad that mounts the cannon tower is offered.
///
/// One per stage, on the object whose children are the pad places; `instance` is a handle.
/// Main thread only.
class TowerGearController : public engine::Component {
public:
    static engine::Handle<TowerGearController> instance;

    /// The pad that mounts the tower, and its fill slider (placed on the pad).
    engine::Handle<engine::Object> towerGear;
    engine::Handle<engine::Object> slider;

    void Awake() override { instance = this; }
    /// The open pad, or nullptr while none is offered.
    engine::Object* GetOpenTowerGear() const;
    /// The open pad's record of who stands on it, or nullptr while none is offered.
    TowerGear* GetOpenTowerGearScript() const {
        engine::Object* pad = GetOpenTowerGear();
        return pad ? pad->GetComponent<TowerGear>() : nullptr;
    }
    /// Shows the pad and its slider at a random place: one of the children 0 up to the child
    /// count − 3 of this object (the last children are the pad and slider themselves). The match
    /// asks for it only while the arena has a tower.
    void RandomGear();

    /// Pads offered this match.
    int gearsOffered() const { return offered_; }

private:
    int offered_ = 0;
};

}  // namespace tumble
