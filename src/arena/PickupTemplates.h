#pragma once

namespace tumble {

/// Registers the pick-up item and its effects with the asset set: the item, the spring, the slow
/// trail, the invincibility bubble, the ice block and the burst where an item is taken. Call
/// before the template registry loads.
void RegisterPickupTemplates();

}  // namespace tumble
