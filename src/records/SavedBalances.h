#pragma once

namespace tumble {

/// The start-up check of the saved currencies ("Gold", "Candy"): run by the boot scene before
/// any lobby code reads them. A balance that is missing or no longer a whole number in the
/// preferences is taken from their backup when the backup holds one (a hand edit or a damaged
/// write must not turn 1000 gold into 0); a negative balance becomes 0. A balance missing with no
/// backup to take it from reads 0, and is logged when the save has gained that currency (the
/// statistics say so); a save that never had any has simply not stored it yet. Each repair is
/// logged and stored at once; a sound balance is left untouched.
namespace SavedBalances {
void Check();
}  // namespace SavedBalances

}  // namespace tumble
