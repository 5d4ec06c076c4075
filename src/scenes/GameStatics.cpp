/*
 * Runs the five subsystem resets one after another, core first.
 */
#include "scenes/GameStatics.h"

namespace tumble {

void ResetAllGameStatics() {
    ResetCoreStatics();
    ResetLobbyStatics();
    ResetRewardsStatics();
    ResetCharactersStatics();
    ResetMatchStatics();
}

}  // namespace tumble
