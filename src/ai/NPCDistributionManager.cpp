/*
 * Works out which behaviour rows a bot plays with. The player's medal level gives a tier, the tier
 * a distribution row, the shared line-up index a group in that row, and the bot's index an action
 * id, whose row links to the attack, throw, dodge and turret rows. The line-up index is drawn
 * once, when the instance is made, so the bots asked about through it play from the same line-up.
 * A break in the chain before the action row ends the search with an empty behaviour and a log
 * line.
 */
#include "ai/NPCDistributionManager.h"

#include <string>

#include "ai/NPCDistributionLoader.h"
#include "core/ClassStatics.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "records/LoadPlayerLevelXML.h"
#include "records/MadelLevelItem.h"

namespace tumble {

std::unique_ptr<NPCDistributionManager> NPCDistributionManager::instance;
static const ClassStatics::Registrar kStaticsNPCDistributionManager{"NPCDistributionManager",
                                                                    &NPCDistributionManager::ResetStatics};

namespace {
constexpr const char* kTag = "NPCDistribution";
// Bounds the draw whatever a row really holds: a third group is not drawn, and a tier with one
// group gives no line-up when index 1 comes up.
constexpr int kLineUps = 2;

std::string Bot(int aiIndex) { return "bot " + std::to_string(aiIndex) + ": "; }
}  // namespace

NPCDistributionManager& NPCDistributionManager::GetInstance(engine::Random& draws) {
    // Only the call that makes the instance takes a number from `draws`; later calls leave the
    // generator as it was.
    if (!instance) {
        instance = std::make_unique<NPCDistributionManager>();
        instance->groupIndex = draws.Range(0, kLineUps);
    }
    return *instance;
}

const MadelLevelItem* NPCDistributionManager::GetMadelLevelItem() const {
    return LoadPlayerLevelXML::GetMadelLevelItem();
}

std::optional<NPCDistribution> NPCDistributionManager::GetCurrentLevelDistribution() const {
    const MadelLevelItem* level = GetMadelLevelItem();
    // An empty result can mean no medal record or no row for its tier; callers that must tell them
    // apart check the record first, as GetBehaviour does.
    if (!level) return std::nullopt;
    engine::Log::Info(kTag, "大段位= " + std::to_string(level->type));
    return NPCDistributionLoader::GetNPCDistributionInfo(level->type);
}

// Follows the same last steps as GetBehaviour, but silently and for the action row alone.
std::optional<NPCAction> NPCDistributionManager::GetNPCActionWithDistribution(const NPCDistribution& distribution,
                                                                              int aiIndex) const {
    const ActionGroup* group = distribution.GetActionGroup(groupIndex);
    if (!group) return std::nullopt;
    const int id = group->GetAction(aiIndex);
    // Catches both an id of 0 or less in the table and the 0 that GetAction gives for a bot beyond
    // the end of the line-up.
    if (id <= 0) return std::nullopt;
    return NPCActionLoader::GetNPCActionDataInfo(id);
}

NPCBehaviour NPCDistributionManager::GetBehaviour(int aiIndex) const {
    NPCBehaviour behaviour;
    const int madelId = engine::Preferences::GetInt("MadelLevelId", 0);
    // Having no medal level is a normal state, so it is logged as information, while the gaps
    // further down are warnings.
    if (madelId <= 0) {
        engine::Log::Info(kTag, Bot(aiIndex) + "no medal level yet; the bot keeps its built-in behaviour");
        return behaviour;
    }
    const MadelLevelItem* level = GetMadelLevelItem();
    if (!level) {
        engine::Log::Warn(kTag, Bot(aiIndex) + "medal level " + std::to_string(madelId) +
                                    " is not in LevelMadel.xml; the bot keeps its built-in behaviour");
        return behaviour;
    }
    const std::optional<NPCDistribution> distribution = GetCurrentLevelDistribution();
    // The medal record was found above, so an empty result here is reported as a missing tier row.
    if (!distribution) {
        engine::Log::Warn(kTag, Bot(aiIndex) + "no NPCDistribution row for tier " + std::to_string(level->type) +
                                    "; the bot keeps its built-in behaviour");
        return behaviour;
    }
    const ActionGroup* group = distribution->GetActionGroup(groupIndex);
    if (!group) {
        engine::Log::Warn(kTag, Bot(aiIndex) + "tier " + std::to_string(level->type) + " has no line-up " +
                                    std::to_string(groupIndex) + "; the bot keeps its built-in behaviour");
        return behaviour;
    }
    // With groupIndex 1 and aiIndex 2, this is the third id of the second group.
    const int actionId = group->GetAction(aiIndex);
    if (actionId <= 0) {
        engine::Log::Warn(kTag, Bot(aiIndex) + "line-up " + std::to_string(groupIndex) + " of tier " +
                                    std::to_string(level->type) +
                                    " gives no action; the bot keeps its built-in behaviour");
        return behaviour;
    }
    behaviour.action = NPCActionLoader::GetNPCActionDataInfo(actionId);
    if (!behaviour.action) {
        engine::Log::Warn(kTag, Bot(aiIndex) + "no NPCAction row " + std::to_string(actionId) +
                                    "; the bot keeps its built-in behaviour");
        return behaviour;
    }
    const NPCAction& action = *behaviour.action;
    // From here on a missing row costs the bot only that part; the other rows are still looked up
    // and kept. The action's gearId is not followed.
    behaviour.attack = NPCAttackLoader::GetNPCAttackDataInfo(action.attackId);
    behaviour.throwRow = NPCThrowLoader::GetNPCThrowDataInfo(action.throwId);
    behaviour.dodge = NPCDodgeLoader::GetNPCDodgeDataInfo(action.dodgeId);
    behaviour.turret = NPCTurretLoader::GetNPCTurretDataInfo(action.turretId);
    // Only logs: the empty optional stays in the behaviour for the brain to find.
    const auto missing = [&](bool found, const char* table, int id, const char* fallback) {
        if (!found)
            engine::Log::Warn(kTag, Bot(aiIndex) + "action " + std::to_string(actionId) + " names no " + table +
                                        " row " + std::to_string(id) + "; " + fallback);
    };
    missing(behaviour.attack.has_value(), "NPCAttack", action.attackId, "it picks its targets by its own rule");
    missing(behaviour.throwRow.has_value(), "NPCThrow", action.throwId, "it keeps its own throw bands");
    missing(behaviour.dodge.has_value(), "NPCDodge", action.dodgeId, "it does not dodge");
    missing(behaviour.turret.has_value(), "NPCTurret", action.turretId, "it keeps its own tower choices");
    return behaviour;
}

// References handed out by GetInstance end here, and the next call draws a new line-up index.
void NPCDistributionManager::ResetStatics() { instance.reset(); }

}  // namespace tumble
