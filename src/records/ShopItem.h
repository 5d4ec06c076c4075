#pragma once
#include <string>

namespace pugi {
class xml_node;
}

namespace tumble {

/// One catalogue entry (ShopItem.xml) or one owned item (BagItemXML.xml).
/// Kinds (`type`): 1 ball look, 2 skin, 3 third look, 4 gold pack, 5 candy pack,
/// 6 strength pack, 7 and 8 wheel prizes. Shared between the catalogue's lists, so a change of
/// `isBuy` shows in all of them.
struct ShopItem {
    int ItemId = 0;
    int type = 0;
    std::string Name;
    std::string iconPath;  ///< balls: "BallImage" + ball number (read from the tenth character)
    int needFactor = 0;    ///< free unlock: 1 ads watched, 2 credit, 3 credit via level awards
    int cost = 0;          ///< gold price, 0 = not for sale
    int needNum = 0;
    std::string Desc;
    int modeHead = 0;  ///< skins: 1 = separate head look
    std::string headpath;
    float modeScale = 0.0f;
    bool isBuy = false;  ///< run-time only, never stored
    float modeScale1 = 0.0f;
    int num = 0;  ///< counted items (type above 3)

    /// Which file a row comes from: the two differ only in their size attributes.
    enum class Source { Catalogue, Bag };
    /// Reads one row; throws XmlParseError on a missing or malformed attribute. Catalogue rows carry
    /// `modeScale` for balls and third looks and `number` for counted items; bag rows carry
    /// `modeScale` for every kind but skins and no `number`.
    static ShopItem Read(const pugi::xml_node& element, Source source);
};

}  // namespace tumble
