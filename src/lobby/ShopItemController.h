#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Mathf.h"
#include "records/ShopItem.h"

namespace tumble {

/// The shop's tile grid: one page of catalogue items of a kind, or the bag. Free items whose
/// measure has reached their target are added to the bag while their page is built.
///
/// Owned by its object in the shop panel; `Instance` is the last one created.
class ShopItemController : public engine::Component {
public:
    static engine::Handle<ShopItemController> Instance;

    engine::Handle<engine::Object> content;  ///< the tiles' parent
    float itemWidth = 10.0f;
    float itemHeight = 0.0f;
    std::vector<int> shopItem1, shopItem2, shopItem3;  ///< owned ids by kind 1, 2, 3
    std::vector<int> ItemId;                            ///< the owned ids of the page being built
    int m_page = 1;

    void Awake() override;
    /// Builds page 1 balls, 2 skins, 3 third looks, 4 the bag (any other page: balls).
    void OpenShopViewContent(int page);
    void OpenShop(const std::vector<std::shared_ptr<ShopItem>>& list);
    void OpenBagView();
    /// Rebuilds the owned-id lists from the bag.
    void GetBagModeSwitchList();
    /// The first tile of the page shown that holds the item, or nullptr.
    engine::Object* TileOf(int itemId) const;

    /// The free-unlock test: price 0, a measure (1 ads watched, 2 credit) that is not 0 and has
    /// reached the item's target.
    static bool IsOwnThisShopItem(const ShopItem& item);
    /// Where tile i of a page sits: four columns 265 apart, rows 340 apart.
    static engine::Vector3 TilePosition(int index);
    /// `folder` + the item's picture name, or "" (logged) when the name would leave the folder:
    /// a device copy may be edited, so "..", absolute paths and drive names are refused.
    static std::string IconAsset(const std::string& folder, const std::string& iconPath);

    static void ResetStatics();

private:
    engine::Object* MakeTile(const std::shared_ptr<ShopItem>& item, int index);
    void ClearTiles();
};

}  // namespace tumble
