#include "host/WatchedAds.h"

#include <string>

#include "core/EventCenter.h"
#include "engine/Preferences.h"
#include "host/HostRecords.h"

namespace tumble {

void WatchedAds::Count() {
    const int times = engine::Preferences::GetInt("VideoTimes") + 1;
    engine::Preferences::SetInt("VideoTimes", times);
    HostRecordsHolder::Find().SetStatistic("advert", std::to_string(times));
    if (EventCenter* events = EventCenter::instance.Get())
        events->DispatchTrigger("changePrefsData", kAdPlayedCode, engine::Preferences::GetInt("AdPlayedCount") + 1);
}

}  // namespace tumble
