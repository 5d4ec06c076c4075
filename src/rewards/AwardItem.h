#pragma once
#include <string>

#include <pugixml.hpp>

namespace tumble {

/// One segment of the level-award ladder (MadelAward.xml and its device copy).
struct AwardItem {
    int id = 0;           ///< rows are written back by it
    int type = 0;         ///< the row view's child that shows this award
    int ItemId = 0;       ///< catalogue item paid; 0 = the segment carries no award
    int Credit = 0;       ///< lowest credit of the segment
    int maxCredit = 0;    ///< highest credit of the segment
    std::string iconPath; ///< medal picture under "MadelPic/"; "0" = none
    int isGetAward = 1;   ///< 1 locked, 2 claimable, 3 claimed
    int isShowAd = 0;     ///< 1 = claimed behind a rewarded video
    std::string isShowball;  ///< award layout background under "ui/LevelAward/"; "0" = the layout's own

    static constexpr int kLocked = 1;
    static constexpr int kClaimable = 2;
    static constexpr int kClaimed = 3;

    /// Reads one row; throws XmlParseError on a missing or malformed attribute.
    static AwardItem Read(const pugi::xml_node& row);
};

}  // namespace tumble
