/*
 * Gathers the values a match starts from into one shared MatchSetup. DevelopmentStageSetup fills
 * the mode, map and seed, and TakeLobbyChoices builds on it with the lobby's preferences and
 * buffs. The seed is file-wide state, so it must be set before a setup is made; later changes
 * don't reach existing setups. The equipped ball is filled in last, when the template registry
 * runs its callback.
 */
#include "scenes/MatchChoices.h"

#include <utility>

#include "core/ClassStatics.h"
#include "core/PrefabTemplates.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "records/BagXMLloadManager.h"
#include "records/BallCatalogue.h"
#include "records/MatchSetup.h"
#include "records/ShopItem.h"
#include "rewards/CapsuleStationController.h"
#include "rewards/SlotMachineController.h"

namespace tumble {

namespace {
std::uint64_t matchSeed = 1;
// Must restore the same value as the initialiser above.
const ClassStatics::Registrar kStaticsMatchSeed{"MatchChoices", [] { matchSeed = 1; }};
}  // namespace

void SetMatchSeed(std::uint64_t seed) { matchSeed = seed; }
std::uint64_t MatchSeed() { return matchSeed; }

std::shared_ptr<MatchSetup> DevelopmentStageSetup() {
    auto setup = std::make_shared<MatchSetup>();
    setup->mode = engine::Preferences::GetInt("PlayerGameModel", 1);
    setup->map = engine::Preferences::GetInt("cacheMap");
    setup->seed = matchSeed;
    return setup;
}

std::shared_ptr<MatchSetup> TakeLobbyChoices() {
    std::shared_ptr<MatchSetup> setup = DevelopmentStageSetup();
    setup->sizeLevel = engine::Preferences::GetInt("stagemodelId");
    setup->ballCount = engine::Preferences::GetInt("ballNum");
    setup->cannonLevel = engine::Preferences::GetInt("ballmodelId");
    // The exchange empties buyBuff as it reads it, so a second call finds no purchase.
    setup->capsuleBuff = std::exchange(CapsuleStationController::buyBuff, std::nullopt);
    setup->slotBuffs = SlotMachineController::getBuffList;
    // Must follow the read of getBuffList above.
    SlotMachineController::ClearBuffRecord();
    return setup;
}

int EquippedBall() {
    // Its preference, or while none was ever chosen the bag's first entry, which the packaged
    // bag keeps as the default ball.
    int id = engine::Preferences::GetInt("MyStageMode", 0);
    if (id != 0) return id;
    // Only the first entry counts: if it is null, the result is 0 even when later entries exist.
    if (!BagXMLloadManager::BagItemList.empty() && BagXMLloadManager::BagItemList.front())
        return BagXMLloadManager::BagItemList.front()->ItemId;
    engine::Log::Warn("MatchChoices", "no equipped ball and an empty bag: the held ball takes the default look");
    return 0;
}

void HandHeldBallTo(PrefabTemplates& templates, const std::shared_ptr<MatchSetup>& setup) {
    // Holding the shared pointer keeps the setup alive until the callback runs, and the ball is
    // looked up then, not now.
    templates.equipHeldBall = [setup] { BallCatalogue::EquipBall(setup->equippedBall = EquippedBall()); };
}

}  // namespace tumble
