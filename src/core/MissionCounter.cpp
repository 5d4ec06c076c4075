/*
 * Ties each mission counter to its number and preference key, and carries new totals over the
 * event bus. A raise sends the number and the total; the listener's wrapper turns the number back
 * into a counter, checks the total and only then calls the subscriber. Totals are read from the
 * preferences here but not written.
 */
#include "core/MissionCounter.h"

#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/Preferences.h"

namespace tumble {

namespace {
constexpr std::string_view kTag = "MissonDataXML";
}  // namespace

std::string_view MissionCounterKey(MissionCounter counter) {
    // Some keys differ from their enumerators in letter case, such as UnLockSkin. They are the
    // stored names, so tidying one would lose touch with the saved total.
    switch (counter) {
        case MissionCounter::AdAndBoxCount: return "ADAndBoxCount";
        case MissionCounter::ChickenModeWinCount: return "ChickenModeWinCount";
        case MissionCounter::CreditPoint: return "CreditPoint";
        case MissionCounter::MostGold: return "MostGold";
        case MissionCounter::ChickenGameCount: return "ChickenGameCount";
        case MissionCounter::TowerGameCount: return "TowerGameCount";
        case MissionCounter::OpenGearCount: return "OpenGearCount";
        case MissionCounter::OccupyTowerCount: return "OccupyTowerCount";
        case MissionCounter::FireCount: return "FireCount";
        case MissionCounter::ThrowCount: return "ThrowCount";
        case MissionCounter::EliminateCount: return "EliminateCount";
        case MissionCounter::BuyCapsuleStationCount: return "BuyCapsulestationCount";
        case MissionCounter::BestTakeCount: return "BestTakeCount";
        case MissionCounter::UnlockSkin: return "UnLockSkin";
        case MissionCounter::AdPlayedCount: return "AdPlayedCount";
        case MissionCounter::OwnedCandyCount: return "OwnedCandyCount";
    }
    // Reached only by a value cast from a number outside the enum.
    return {};
}

std::optional<MissionCounter> MissionCounterOf(int code) {
    // Searches the list instead of casting because the numbers have gaps: 3 gives CreditPoint,
    // while 5 gives nullopt.
    for (MissionCounter counter : kMissionCounters)
        if (MissionCounterCode(counter) == code) return counter;
    return std::nullopt;
}

int MissionCounterTotal(MissionCounter counter) { return engine::Preferences::GetInt(MissionCounterKey(counter)); }

void RaiseMissionCounter(MissionCounter counter, int total) {
    // Only announces the total, so storing it is up to the caller.
    if (EventCenter* bus = EventCenter::instance.Get())
        bus->DispatchTrigger(kMissionCounterEvent, MissionCounterCode(counter), total);
}

EventHandler ListenToMissionCounters(EventCenter& bus, std::function<void(MissionCounter, int)> fn) {
    return bus.AddEventListener(
        kMissionCounterEvent, [fn = std::move(fn)](const EventArg& code, const EventArg& total, const EventArg&) {
            const std::optional<int> number = code.AsInt();
            const std::optional<MissionCounter> counter = number ? MissionCounterOf(*number) : std::nullopt;
            // A code that is no integer or names no counter is dropped silently; the warning below
            // needs a known counter for its key.
            if (!counter) return;
            const std::optional<int> value = total.AsInt();
            if (!value) {
                engine::Log::Warn(kTag, std::string(MissionCounterKey(*counter)) + ": counter value \"" +
                                            total.ToText() + "\" is not an integer; ignored");
                return;
            }
            fn(*counter, *value);
        });
}

}  // namespace tumble
