/*
 * Resets the statics of the level loader and the strength panel in one call.
 */
#include "rewards/LoadPlayerLevelXML.h"
#include "rewards/StrengthPanelController.h"
#include "scenes/GameStatics.h"

namespace tumble {

void ResetRewardsStatics() {
    LoadPlayerLevelXML::ResetStatics();
    StrengthPanelController::ResetStatics();
}

}  // namespace tumble
