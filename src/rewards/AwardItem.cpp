/*
 * Turns one XML row into an AwardItem, replacing every default, so each attribute must be present.
 */
#include "rewards/AwardItem.h"

#include "core/XmlRead.h"

namespace tumble {

AwardItem AwardItem::Read(const pugi::xml_node& row) {
    using namespace XmlRead;
    AwardItem item;
    item.id = Int(row, "id");
    item.type = Int(row, "type");
    item.ItemId = Int(row, "ItemId");
    item.Credit = Int(row, "Credit");
    item.maxCredit = Int(row, "maxCredit");
    item.iconPath = Text(row, "iconPath");
    item.isGetAward = Int(row, "isGetAward");
    item.isShowAd = Int(row, "isShowAd");
    // The attribute's capital B differs from the field's name, and XML names are case-sensitive.
    item.isShowball = Text(row, "isShowBall");
    return item;
}

}  // namespace tumble
