#pragma once

namespace tumble {

/// Builds the capsule station, the pre-match screen of the modes without the slot machine: the
/// balances, the machine with its animator, the normal and the super draw, the way to the match
/// without a draw, and back to the menu.
void BuildCapsuleStationScene();

}  // namespace tumble
