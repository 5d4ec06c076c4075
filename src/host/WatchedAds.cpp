/*
 * Adds one to the stored ad count, hands the new total to the host records and raises the mission
 * counter by one, with CountClosedAd choosing by reward slot which closes count.
 */
#include "host/WatchedAds.h"

#include <string>

#include "core/MissionCounter.h"
#include "engine/Preferences.h"
#include "host/HostRecords.h"

namespace tumble {

void WatchedAds::Count() {
    const int times = engine::Preferences::GetInt("VideoTimes") + 1;
    engine::Preferences::SetInt("VideoTimes", times);
    HostRecordsHolder::Find().SetStatistic("advert", std::to_string(times));
    RaiseMissionCounter(MissionCounter::AdPlayedCount, MissionCounterTotal(MissionCounter::AdPlayedCount) + 1);
}

bool WatchedAds::CountedByReceiver(int slot) { return slot == 0 || slot == 1 || slot == 2 || slot == 4; }

void WatchedAds::CountClosedAd(int slot) {
    // Leaves slots 3, 5, 6, 8 and 9 to be counted here.
    if (slot < 0 || slot > 9 || slot == 7 || CountedByReceiver(slot)) return;
    Count();
}

}  // namespace tumble
