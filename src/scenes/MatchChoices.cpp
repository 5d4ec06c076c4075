#include "scenes/MatchChoices.h"

#include <utility>

#include "engine/Preferences.h"
#include "records/MatchSetup.h"
#include "rewards/CapsuleStationController.h"
#include "rewards/SlotMachineController.h"

namespace tumble {

std::shared_ptr<MatchSetup> TakeLobbyChoices() {
    auto setup = std::make_shared<MatchSetup>();
    setup->sizeLevel = engine::Preferences::GetInt("stagemodelId");
    setup->ballCount = engine::Preferences::GetInt("ballNum");
    setup->cannonLevel = engine::Preferences::GetInt("ballmodelId");
    setup->capsuleBuff = std::exchange(CapsuleStationController::buyBuff, std::nullopt);
    setup->slotBuffs = SlotMachineController::getBuffList;
    SlotMachineController::ClearBuffRecord();
    return setup;
}

}  // namespace tumble
