#pragma once
#include "engine/Component.h"

namespace tumble {

/// The speed pick-up as bodies see it: the walking speed it adds. The pick-up rules live with the
/// arena; this is the part the body contract needs.
/// Owned by the pick-up object.
class SpeedItem : public engine::Component {
public:
    float changeSpeed = 0.0f;
    float getChangeSpeed() const { return changeSpeed; }
};

}  // namespace tumble
