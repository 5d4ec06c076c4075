#pragma once
#include "engine/Component.h"

namespace tumble {

/// A trap zone under the trap rings: a character falling into it while a gear trap is recorded
/// is credited to the character that set the trap off (one point, and for the player the random
/// hit gold). Owned by the zone object, a trigger volume of the stage.
class GearFloorTriggerController : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace tumble
