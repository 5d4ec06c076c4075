#pragma once

namespace tumble {

/// Builds the slot machine, the pre-match screen of the modes whose row asks for it: the three
/// reels behind their window, their prices and answer boxes, buy-all, the reroll, and the way on
/// to the match.
void BuildSlotMachineScene();

}  // namespace tumble
