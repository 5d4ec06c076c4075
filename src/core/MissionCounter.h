#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "core/EventCenter.h"

namespace tumble {

/// The daily mission counters. A daily mission names its counter by this number in Misson.xml,
/// and each counter is kept in the preferences under its own key (MissionCounterKey), so neither
/// a number nor a key may ever change.
enum class MissionCounter : int {
    AdAndBoxCount = 1,            ///< ad boxes opened
    ChickenModeWinCount = 2,      ///< survival wins; raised with a new value, not a running total
    CreditPoint = 3,              ///< medal credit gained
    MostGold = 4,                 ///< gold gained
    ChickenGameCount = 6,         ///< survival matches played
    TowerGameCount = 7,           ///< tower matches played
    OpenGearCount = 10,           ///< gears opened
    OccupyTowerCount = 11,        ///< towers taken
    FireCount = 12,               ///< cannon shots that hit
    ThrowCount = 13,              ///< throws that hit
    EliminateCount = 14,          ///< players knocked out
    BuyCapsuleStationCount = 15,  ///< capsule draws bought
    BestTakeCount = 16,           ///< pick-ups taken
    UnlockSkin = 17,              ///< skins unlocked
    AdPlayedCount = 18,           ///< ads watched
    OwnedCandyCount = 19,         ///< candy gained
};

/// Every counter, in the order of its number.
inline constexpr std::array<MissionCounter, 16> kMissionCounters = {
    MissionCounter::AdAndBoxCount,     MissionCounter::ChickenModeWinCount, MissionCounter::CreditPoint,
    MissionCounter::MostGold,          MissionCounter::ChickenGameCount,    MissionCounter::TowerGameCount,
    MissionCounter::OpenGearCount,     MissionCounter::OccupyTowerCount,    MissionCounter::FireCount,
    MissionCounter::ThrowCount,        MissionCounter::EliminateCount,      MissionCounter::BuyCapsuleStationCount,
    MissionCounter::BestTakeCount,     MissionCounter::UnlockSkin,          MissionCounter::AdPlayedCount,
    MissionCounter::OwnedCandyCount};

/// The name of the bus event a raise travels as: the counter's number, then the new total.
inline constexpr const char* kMissionCounterEvent = "changePrefsData";

constexpr int MissionCounterCode(MissionCounter counter) { return static_cast<int>(counter); }

/// The preference key the counter is kept under.
std::string_view MissionCounterKey(MissionCounter counter);

/// The counter a mission's number names; nullopt for a number that names none.
std::optional<MissionCounter> MissionCounterOf(int code);

/// The counter's total as the preferences hold it now (today's count).
int MissionCounterTotal(MissionCounter counter);

/// Tells the mission reader that `counter` now stands at `total`. Travels over the event bus, so
/// nothing happens while the boot services (and their bus) are not there.
void RaiseMissionCounter(MissionCounter counter, int total);

/// Listens on `bus` to every raise: `fn` gets the counter and its new total. An event on that name
/// that does not carry a counter's number and a whole number is passed over (logged). Returns the
/// handler, to take out with RemoveEventListener(kMissionCounterEvent, handler).
EventHandler ListenToMissionCounters(EventCenter& bus, std::function<void(MissionCounter, int)> fn);

}  // namespace tumble
