#pragma once

namespace engine {
class Object;
}

namespace tumble {

class IBody;

/// The hit rule of the stage bomb ("stageProp"): the first body that touches it takes it. The
/// player's hands let go of it, the bomb sticks to the body and the body's count-down starts;
/// the bomb's collider goes off, so the other parts touching it in the same step hand nothing.
void StagePropTouched(IBody& body, engine::Object& prop);

}  // namespace tumble
