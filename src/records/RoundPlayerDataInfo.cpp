/*
 * Merges one match's counters into the lifetime statistics, addressing each field by its text
 * name: the stored value is read from the manager, compared with the match's and written back as
 * text. The larger value stays, except for the shortest survival. Folding the same match twice
 * therefore leaves the same bests.
 */
#include "records/RoundPlayerDataInfo.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/Numbers.h"
#include "records/StatisticalDataManager.h"

namespace tumble {
namespace {
constexpr std::string_view kTag = "RoundPlayerDataInfo";

// The result of SetData is dropped, so the name must match the statistics record's spelling
// exactly; an unknown one reads as 0 and stores nothing.
void KeepLarger(StatisticalDataManager& stats, const char* field, int value) {
    stats.SetData(field, std::to_string(std::max(stats.GetData<int>(field), value)));
}
}  // namespace

void RoundPlayerDataInfo::SaveRoundDataInfo() const {
    StatisticalDataManager* stats = StatisticalDataManager::instance.Get();
    if (!stats) {
        engine::Log::Error(kTag, "statistics service missing; match bests not folded");
        return;
    }
    const int bestGold = std::max(stats->GetData<int>("mostgold"), mostgold);
    engine::Log::Info(kTag, "存储" + std::to_string(bestGold));
    stats->SetData("mostgold", std::to_string(bestGold));
    KeepLarger(*stats, "bestthrowcount", bestthrowcount);
    KeepLarger(*stats, "bestfirecount", bestfirecount);
    KeepLarger(*stats, "besteliminatecount", besteliminatecount);
    KeepLarger(*stats, "besttowertime", besttowertime);
    KeepLarger(*stats, "besttowercount", besttowercount);
    // 0 means "no match recorded yet", so the first match sets the shortest survival outright.
    const int shortest = stats->GetData<int>("lesslivetime");
    // A stored 40 and a match of 25 give 25; a stored 0 also gives 25, where a plain minimum would
    // stay at 0.
    stats->SetData("lesslivetime", std::to_string(shortest == 0 ? livetime : std::min(shortest, livetime)));
    KeepLarger(*stats, "mostlivetime", livetime);
    KeepLarger(*stats, "besttakecount", besttakecount);
    KeepLarger(*stats, "bestthrowandfirecount", bestthrowandfirecount);
    // Kept apart from KeepLarger, whose int value would cut off the fraction.
    const double longest = std::max(stats->GetData<double>("roundmovedistance"), roundmovedistance);
    stats->SetData("roundmovedistance", engine::Numbers::FormatDouble(longest));
    KeepLarger(*stats, "roundmostopengearcount", roundmostopengearcount);
    KeepLarger(*stats, "roundlukycount", roundlukycount);
    KeepLarger(*stats, "roundbrushpasscount", roundbrushpasscount);
}

}  // namespace tumble
