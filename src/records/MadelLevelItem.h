#pragma once
#include <string>

namespace tumble {

/// One rung of the medal ladder (LevelMadel.xml).
struct MadelLevelItem {
    int madelid = 0;          ///< stored in "MadelLevelId"; the ladder steps by id + 1 and id - 1
    int type = 0;             ///< medal tier: bot tuning, buff offers, size-upgrade gate
    std::string madelname;    ///< in the source language; shown through ShownName
    int level = 0;            ///< role level reported to the channel service
    std::string iconpath;     ///< under "MadelPic/"
    int every1 = 0;           ///< credit change for finishing place 1 (may be negative)
    int every2 = 0;
    int every3 = 0;
    int every4 = 0;
    int every5 = 0;
    int mincredit = 0;
    int maxcredit = 0;        ///< reaching it moves the player up
    int isDowngrade = 0;      ///< above 0: falling below mincredit moves the player down
    int goldNum = 0;          ///< online gold per 10 s
    int maxStrength = 0;

    /// The first of the medal names' text ids: a medal's name has this plus its id.
    static constexpr int kNameText = 12000;
    /// The medal's name in the selected language (`madelname` where the language has none).
    std::string ShownName() const;
};

}  // namespace tumble
