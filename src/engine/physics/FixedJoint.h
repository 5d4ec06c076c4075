#pragma once
#include "engine/physics/Joint.h"

namespace engine {

/// Holds its body rigidly at its pose relative to the connected body (or the world) as it was
/// when the joint was built.
class FixedJoint : public Joint {
public:
    FixedJoint() : Joint(Kind::Fixed) {}
};

}  // namespace engine
