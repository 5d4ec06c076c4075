/*
 * Ties shop catalogue items to ball templates by scanning the shared shop list from the front.
 * Equipping a ball sets its item here and its template in the registry, so the two change
 * together.
 */
#include "records/BallCatalogue.h"

#include <optional>
#include <string>

#include "core/ClassStatics.h"
#include "core/Names.h"
#include "engine/Log.h"
#include "records/ShopItem.h"
#include "records/ShopXMLloadManager.h"

namespace tumble {

namespace {
constexpr const char* kTag = "PrefabTemplates";
}

std::shared_ptr<ShopItem> BallCatalogue::CanCatchType;

static const ClassStatics::Registrar kStaticsBallCatalogue{"BallCatalogue", &BallCatalogue::ResetStatics};

// The result shares ownership, so it stays valid even if the list is later cleared.
std::shared_ptr<ShopItem> BallCatalogue::GetPlayerUseItem(int itemId) {
    for (const auto& item : ShopXMLloadManager::shopitemlist)
        if (item && item->ItemId == itemId) return item;
    return nullptr;
}

// The item is looked up first because the template path is built from its icon.
void BallCatalogue::EquipBall(int itemId) {
    CanCatchType = GetPlayerUseItem(itemId);
    PrefabTemplates::CanCatch = PrefabTemplates::LoadTemplate(
        names::kBallTemplateFolder +
        (CanCatchType ? CanCatchType->iconPath : std::string(PrefabTemplates::kDefaultCanCatchIcon)));
}

// A null ball and an icon without a number both end in the empty template; only the log text
// differs.
PrefabTemplates::Template BallCatalogue::GetBallPrefab(const ShopItem* ball) {
    const std::optional<int> n = ball ? PrefabTemplates::BallNumberOfIcon(ball->iconPath) : std::nullopt;
    if (!n) {
        engine::Log::Warn(kTag, ball ? "item " + std::to_string(ball->ItemId) + " icon '" + ball->iconPath +
                                           "' names no ball number"
                                     : std::string("no ball item to take a template for"));
        return {};
    }
    return PrefabTemplates::GetBallPrefab(*n);
}

std::shared_ptr<ShopItem> BallCatalogue::GetShopItemWithBallIndex(int n) {
    for (const auto& item : ShopXMLloadManager::shopitemlist) {
        if (!item || (item->type != 1 && item->type != 3)) continue;
        // An icon without a number gives an empty optional, which never equals n.
        if (PrefabTemplates::BallNumberOfIcon(item->iconPath) == n) return item;
    }
    return nullptr;
}

void BallCatalogue::ResetStatics() { CanCatchType.reset(); }

}  // namespace tumble
