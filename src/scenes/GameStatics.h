#pragma once

namespace tumble {

/// Puts every class-wide table and `instance` field of the game back to its start value, as at a
/// fresh process start. Tests call it between cases; each subsystem keeps its own list.
void ResetAllGameStatics();

void ResetCoreStatics();   // src/core
void ResetLobbyStatics();  // src/lobby
void ResetRewardsStatics();  // src/rewards
void ResetCharactersStatics();  // src/characters
void ResetMatchStatics();  // src/match

}  // namespace tumble
