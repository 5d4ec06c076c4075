#pragma once

namespace engine {
class Object;
}

namespace tumble {

/// The push gear at the foot of the cannon tower: its block "pzt2" slides out towards the pads
/// while a body fills one, and back when the push ends.
void BuildPushGear(engine::Object& towerRoot);

}  // namespace tumble
