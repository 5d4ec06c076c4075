#pragma once

namespace tumble {

/// The lobby rewards' payouts of counted items: gold and candy through the hub's entry points,
/// strength through the strength meter, or straight into "MyStrength" while no meter is in the
/// scene (a reward is never lost for want of its display).
namespace LobbyPayout {
void Gold(int amount);
void Candy(int amount);
void Strength(int amount);
}  // namespace LobbyPayout

}  // namespace tumble
