#pragma once

namespace tumble {

/// Counts one watched ad: preference "VideoTimes" + 1, the lifetime statistic "advert" set to
/// the new count, and the daily counter event "changePrefsData" with code 18 and the preference
/// "AdPlayedCount" + 1. Called by the receivers whose payout counts.
class WatchedAds {
public:
    static constexpr int kAdPlayedCode = 18;
    static void Count();
};

}  // namespace tumble
