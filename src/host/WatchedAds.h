#pragma once

namespace tumble {

/// Counts one watched ad: preference "VideoTimes" + 1, the lifetime statistic "advert" set to
/// the new count, and the daily mission counter of ads watched raised by one. Called by the
/// receivers whose payout counts, and by the ad back-ends' close of a rewarded ad whose receiver
/// does not count it, so every rewarded ad watched to its reward counts once, whichever back-end
/// showed it.
class WatchedAds {
public:
    static void Count();
    /// The slot's receiver counts the ad itself: the result screen's fourfold claim (0), the
    /// online gold (1), the level award (2) and the capsule draw (4).
    static bool CountedByReceiver(int slot);
    /// A rewarded ad of `slot` closed with its reward and paid: counts it unless its receiver
    /// did. The interstitial (slot 7) is no rewarded ad and never counts.
    static void CountClosedAd(int slot);
};

}  // namespace tumble
