#include "scenes/GameStatics.h"

namespace tumble {

void ResetAllGameStatics() {
    ResetCoreStatics();
    ResetLobbyStatics();
    ResetRewardsStatics();
    ResetCharactersStatics();
}

}  // namespace tumble
