#pragma once

namespace tumble {

/// The gold table's record (GoldAward.xml): the offline and online gold rules of the lobby and
/// the range of gold one coin gain of a match pays.
struct AwardGoldData {
    int awadGold = 0;
    int awardTime = 0;
    int maxOfflineTime = 0;
    int minGold = 1;  ///< least gold of one random coin gain in a match
    int maxGold = 3;  ///< most gold of one random coin gain in a match
    int minawardtime = 0;
    float doubleAward = 0.0f;
    int maxOnLineTime = 0;
};

/// Keeper of the gold table. Until the table's reader is part of the game the record holds the
/// coin range above, so a match's random coin gain always has a sound range.
class LoadAllGoldXML {
public:
    static AwardGoldData GoldData;
};

}  // namespace tumble
