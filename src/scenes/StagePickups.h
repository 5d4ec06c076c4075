#pragma once

namespace engine {
class Object;
}

namespace tumble {

/// The stage's pick-up items: registers the item and effect templates and puts the item
/// factory under the match, tied to the match's cast, spawn points and floor bricks. Call
/// before the template registry is made. The items are placed where `mode`'s row asks for them.
void BuildStagePickups(engine::Object& match, int mode);

}  // namespace tumble
