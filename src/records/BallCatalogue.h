#pragma once
#include <memory>

#include "core/PrefabTemplates.h"

namespace tumble {

struct ShopItem;

/// The template registry's look-ups through the shop catalogue: which catalogue item a ball is,
/// which template a catalogue ball wears, and the player's held ball. The registry below reads no
/// table; these read the catalogue and hand the registry's templates back.
///
/// Class-wide, as the registry is; the held ball's item is put back by ClassStatics::ResetAll.
class BallCatalogue {
public:
    /// Catalogue item of the equipped ball; null when the catalogue lacks it.
    static std::shared_ptr<ShopItem> CanCatchType;

    /// First catalogue item with that id; null when there is none.
    static std::shared_ptr<ShopItem> GetPlayerUseItem(int itemId);
    /// Makes the catalogue item `itemId` the player's held ball (CanCatchType, and the registry's
    /// CanCatch); an id the catalogue lacks leaves CanCatchType empty and CanCatch the default look.
    static void EquipBall(int itemId);
    /// The ball template of a catalogue ball ("BallImage" + number icon), through the registry's
    /// cache. Empty, logged, for an item that is null or whose icon carries no ball number.
    static PrefabTemplates::Template GetBallPrefab(const ShopItem* ball);
    /// First catalogue ball or stage item (types 1 and 3) whose icon names ball number n.
    static std::shared_ptr<ShopItem> GetShopItemWithBallIndex(int n);

    static void ResetStatics();
};

}  // namespace tumble
