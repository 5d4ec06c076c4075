/*
 * Turns one XML row into an item, for the catalogue and the bag alike. The type is read early
 * because it decides which later attributes are asked for; those not asked for leave their fields
 * at the defaults.
 */
#include "records/ShopItem.h"

#include <pugixml.hpp>

#include "core/AssetName.h"
#include "core/XmlRead.h"
#include "engine/Log.h"

namespace tumble {

ShopItem ShopItem::Read(const pugi::xml_node& element, Source source) {
    ShopItem item;
    item.ItemId = XmlRead::Int(element, "ItemId");
    item.Name = XmlRead::Text(element, "Name");
    item.type = XmlRead::Int(element, "type");
    item.iconPath = XmlRead::Text(element, "iconPath");
    // The bag is a device copy: its icon must name a file inside the item's asset folder.
    if (source == Source::Bag && !IsPlainAssetName(item.iconPath)) {
        engine::Log::Warn("Bag", "item " + std::to_string(item.ItemId) + ": icon \"" + item.iconPath +
                                     "\" is not a plain file name; the item shows no icon");
        // Only the icon is given up: the item keeps its id and its other values, so the player
        // still owns it.
        item.iconPath.clear();
    }
    if (item.type == 2) {
        item.modeHead = XmlRead::Int(element, "Head");
        item.headpath = XmlRead::Text(element, "HeadPath");
    }
    item.needFactor = XmlRead::Int(element, "needFactor");
    item.cost = XmlRead::Int(element, "cost");
    item.needNum = XmlRead::Int(element, "neednum");
    item.Desc = XmlRead::Text(element, "desc");
    // A row of type 4 has a scale in the bag but none in the catalogue, and asking for an absent
    // attribute would throw.
    const bool hasScale = source == Source::Bag ? item.type != 2 : (item.type == 1 || item.type == 3);
    if (hasScale) item.modeScale = XmlRead::Float(element, "modeScale");
    if (item.type == 1) item.modeScale1 = XmlRead::Float(element, "modeScale1");
    if (source == Source::Catalogue && item.type > 3) item.num = XmlRead::Int(element, "number");
    return item;
}

}  // namespace tumble
