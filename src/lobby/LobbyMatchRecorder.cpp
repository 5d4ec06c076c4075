/*
 * Writes a finished match into the statistics service, the preferences and the mission counters.
 * RecordEnd runs its steps in a fixed order and calls SaveStatisticalData after all of them, so
 * their changes are in place when it writes. Without a statistics service the steps that use
 * preferences still run.
 */
#include "lobby/LobbyMatchRecorder.h"

#include <string>

#include "core/GameData.h"
#include "core/MissionCounter.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "match/MatchResult.h"
#include "records/StatisticalDataManager.h"

namespace tumble {

namespace {
constexpr const char* kTag = "LobbyMatchRecorder";
}  // namespace

void LobbyMatchRecorder::RecordEnd(const MatchResult& result) {
    AddStatistic("livetime", result.timeAlive);
    if (StatisticalDataManager* stats = StatisticalDataManager::instance.Get())
        stats->SetData("advert", std::to_string(engine::Preferences::GetInt("VideoTimes")));
    // A place of 0 or less adds no digit and no win and leaves the map rotation where it is; the
    // mode steps below still run.
    if (result.place > 0) {
        SaveRank(result);
        SavePlaceCounts(result.place);
    }
    SaveGameModeCount(result.mode);
    SaveModeFinished(result.mode);
    result.counters.SaveRoundDataInfo();
    if (StatisticalDataManager* stats = StatisticalDataManager::instance.Get())
        if (!stats->SaveStatisticalData()) engine::Log::Warn(kTag, "the match's statistics could not be written");
}

void LobbyMatchRecorder::SaveRank(const MatchResult& result) {
    // Places are appended as plain digits, so 3, 1 and 2 build "312"; reading one character per
    // match needs single-digit places.
    const std::string digit = std::to_string(result.place);
    StatisticalDataManager* stats = StatisticalDataManager::instance.Get();
    auto append = [&](const char* field) {
        const std::string old = stats ? stats->GetData<std::string>(field) : std::string();
        engine::Log::Info(kTag, "历史排名=" + old + "新增排名=" + digit);
        if (!stats) {
            engine::Log::Warn(kTag, std::string("no statistics service; \"") + field + "\" not updated");
            return;
        }
        if (!stats->SetData(field, old + digit)) engine::Log::Warn(kTag, std::string("could not update \"") + field + "\"");
    };
    append("ranks");
    if (result.mode == 2) {
        append("lastmanranks");
        engine::Preferences::SetString("ChickenModeWinCountStr", engine::Preferences::GetString("ChickenModeWinCountStr") + digit);
        // Asked for only after "lastmanranks" has been extended, so the best count can take this
        // match in.
        RaiseMissionCounter(MissionCounter::ChickenModeWinCount, stats ? stats->GetBestLastmanWinCount(true) : 0);
    }
    const int nextMap = engine::Preferences::GetInt("cacheMap") + 1;
    // Maps run from 1 to MaxMap: with MaxMap 5, a stored 4 becomes 5, and a stored 5 becomes 6 and
    // wraps to 1.
    engine::Preferences::SetInt("cacheMap", nextMap > GameData::MaxMap ? 1 : nextMap);
}

void LobbyMatchRecorder::SaveGameModeCount(int mode) {
    const char* statistic = nullptr;
    MissionCounter counter{};
    if (mode == 2) {
        statistic = "lastmangamecount";
        counter = MissionCounter::ChickenGameCount;
    } else if (mode == 3) {
        statistic = "towergamecount";
        counter = MissionCounter::TowerGameCount;
    } else {
        return;
    }
    AddStatistic(statistic, 1);
    // The counter is given its new total, not a step.
    RaiseMissionCounter(counter, MissionCounterTotal(counter) + 1);
}

void LobbyMatchRecorder::SavePlaceCounts(int place) {
    if (place == 1) AddStatistic("championcount", 1);
    // A first place counts in both statistics.
    if (place >= 1 && place <= 3) AddStatistic("wincount", 1);
}

void LobbyMatchRecorder::SaveModeFinished(int mode) {
    if (mode >= 1 && mode <= 4) engine::Preferences::SetInt("PlayerGame" + std::to_string(mode), 1);
}

}  // namespace tumble
