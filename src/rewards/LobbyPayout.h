#pragma once

namespace tumble {

/// The lobby rewards' payouts of counted items: gold and candy through the hub's entry points
/// (they float on its labels), strength through the Wallet.
namespace LobbyPayout {
void Gold(int amount);
void Candy(int amount);
void Strength(int amount);
}  // namespace LobbyPayout

}  // namespace tumble
