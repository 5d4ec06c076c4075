#pragma once
#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "core/XmlLoader.h"
#include "records/ShopItem.h"

namespace tumble {

/// Reads the shop catalogue (ShopItem.xml, language folder) into five class-wide lists that
/// share their records. Kept across scenes; refilled whenever the boot scene's loaders start.
/// Counts towards the loading screen.
class ShopXMLloadManager : public XmlLoader {
public:
    static std::vector<std::shared_ptr<ShopItem>> sop1;  ///< balls (type 1)
    static std::vector<std::shared_ptr<ShopItem>> sop2;  ///< skins (type 2)
    static std::vector<std::shared_ptr<ShopItem>> sop3;  ///< third looks (type 3)
    static std::vector<std::shared_ptr<ShopItem>> sop4;  ///< counted items and prizes (type above 3)
    static std::vector<std::shared_ptr<ShopItem>> shopitemlist;  ///< every item, file order

    void Init() override;
    void AnalyzingXML(pugi::xml_document& doc);

    /// First catalogue item with that id; nullptr when there is none.
    static std::shared_ptr<ShopItem> GetShopItemByItemId(int itemId);
    /// One catalogue element; throws XmlParseError on a missing or malformed attribute.
    static ShopItem ParseItem(const pugi::xml_node& element);
    static void ClearLists();
    /// True once the catalogue has been read to its end since the lists were last cleared: only
    /// then does an id missing from it mean the item is gone.
    static bool IsRead();

private:
    static bool read_;
};

}  // namespace tumble
