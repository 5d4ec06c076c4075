// The template registry's look-ups through the catalogue. They live with the catalogue because
// they read its items; the registry sits below it and only declares them.
#include <optional>
#include <string>

#include "core/Names.h"
#include "core/PrefabTemplates.h"
#include "engine/Log.h"
#include "records/ShopItem.h"
#include "records/ShopXMLloadManager.h"

namespace tumble {

namespace {
constexpr const char* kTag = "PrefabTemplates";
}

std::shared_ptr<ShopItem> PrefabTemplates::GetPlayerUseItem(int itemId) {
    for (const auto& item : ShopXMLloadManager::shopitemlist)
        if (item && item->ItemId == itemId) return item;
    return nullptr;
}

void PrefabTemplates::EquipBall(int itemId) {
    CanCatchType = GetPlayerUseItem(itemId);
    CanCatch = LoadTemplate(names::kBallTemplateFolder + (CanCatchType ? CanCatchType->iconPath : std::string(kDefaultCanCatchIcon)));
}

PrefabTemplates::Template PrefabTemplates::GetBallPrefab(const ShopItem* ball) {
    const std::optional<int> n = ball ? BallNumberOfIcon(ball->iconPath) : std::nullopt;
    if (!n) {
        engine::Log::Warn(kTag, ball ? "item " + std::to_string(ball->ItemId) + " icon '" + ball->iconPath +
                                           "' names no ball number"
                                     : std::string("no ball item to take a template for"));
        return {};
    }
    return GetBallPrefab(*n);
}

std::shared_ptr<ShopItem> PrefabTemplates::GetShopItemWithBallIndex(int n) {
    for (const auto& item : ShopXMLloadManager::shopitemlist) {
        if (!item || (item->type != 1 && item->type != 3)) continue;
        if (BallNumberOfIcon(item->iconPath) == n) return item;
    }
    return nullptr;
}

}  // namespace tumble
