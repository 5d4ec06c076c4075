#pragma once

namespace engine {
class Object;
}

namespace tumble {

/// The templates of the gear tile's fill display and of map 2's water pipe.
void RegisterGearTemplates();
/// A map root's trap zone: a trigger under its trap rings that credits the trap's owner.
void BuildTrapZone(engine::Object& mapRoot);
/// What the floor fall needs of the stage: the catcher under it, the shrinking play area and
/// the floor-bound objects that fall after their floor.
void BuildFloorFall();

}  // namespace tumble
