#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

namespace tumble {

/// One mission in memory: a row of Misson.xml, packaged or device copy.
struct MissonItemData {
    std::string id;
    std::string style;  ///< "1" daily mission, "2" achievement
    std::string mode;
    int type = 0;
    std::string wi;  ///< daily: counted when 1 or more; achievement: its tier ("0" every tier)
    std::string path;
    std::string desc;
    int count = 0;  ///< target
    std::string awards;  ///< "code,amount;code,amount"
    std::string awardPath;
    std::string awardNum;
    int awardType = 1;  ///< 1 gold, 2 candy, 3 strength
    int curCount = 0;
    int btnStatus = 2;  ///< 1 claimable, 2 in progress, 3 claimed
    std::string todayDate;

    /// Fills the record from a row; throws XmlParseError on a missing or malformed attribute.
    void InitData(const pugi::xml_node& element);

    int IdValue() const;
    int WiValue() const;
    bool IsAdBox() const { return style == "1" && id == "1"; }
    /// The reward pairs (code, amount) of `awards`; pairs whose amount is not a number are left out.
    std::vector<std::pair<std::string, int>> AwardPairs() const;
    /// Why a row that reads is no mission the game can offer: a negative target (claimable at
    /// once, before anything was done) or a negative amount among its awards (a claim that takes
    /// instead of paying). None for a sound row.
    std::optional<std::string> Refusal() const;

    /// The integer of a decimal text; false when it is not one.
    static bool ParseInt(const std::string& text, int& out);
};

}  // namespace tumble
