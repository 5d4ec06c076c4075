/*
 * Builds the tile grid for the shop pages and the bag page. A page request sorts the bag's item
 * ids by look kind, clears the old tiles, then makes a tile for each listed item and sets its
 * cover, new mark and in-use mark. Ownership is read from the bag, and a free item whose required
 * count is reached is put into the bag while its shop page opens. The worn tiles are kept in the
 * static slots of ShopStagePropController. OpenShop reads the sorted ids, so they must be fresh
 * before it runs.
 */
#include "lobby/ShopItemController.h"

#include <algorithm>

#include "core/ClassStatics.h"
#include "core/GameData.h"
#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "records/BagXMLloadManager.h"
#include "lobby/ShopItemInfo.h"
#include "lobby/ShopStagePropController.h"
#include "records/ShopXMLloadManager.h"

namespace tumble {
namespace {
constexpr std::string_view kTag = "Shop";
constexpr float kScrollBackSeconds = 0.1f;
/// From a tile's centre to the grid area's bottom edge under its row: half a tile and a gap.
constexpr float kBelowTileCentre = 180.0f;

// Preference keys holding the worn item id, indexed by look kind minus one. Check that the kind is
// 1 to 3 before indexing.
constexpr const char* kEquipKeys[] = {"MyStageMode", "MyPlayerMode", "MyBallMode"};

/// The equipped-tile slot of a look kind 1, 2, 3; none for other kinds.
engine::Handle<engine::Object>* UseTileOf(int type) {
    switch (type) {
        case 1: return &ShopStagePropController::StageUseInfo;
        case 2: return &ShopStagePropController::PlayUseInfo;
        case 3: return &ShopStagePropController::BallUseInfo;
        default: return nullptr;
    }
}

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

void SetActive(engine::Object* o, bool active) {
    if (o) o->SetActive(active);
}
}  // namespace

engine::Handle<ShopItemController> ShopItemController::Instance;
static const ClassStatics::Registrar kStaticsShopItemController{"ShopItemController", &ShopItemController::ResetStatics};

void ShopItemController::Awake() { Instance = this; }

void ShopItemController::ResetStatics() { Instance.Reset(); }

// Four tiles to a row, with y falling as rows go down. Index 0 sits at (135, -205); index 5 is
// column 1 of row 1, so x = 265 + 135 = 400 and y = 2 * -340 + 135 = -545.
engine::Vector3 ShopItemController::TilePosition(int index) {
    return {static_cast<float>(index % 4) * 265.0f + 135.0f, static_cast<float>(index / 4 + 1) * -340.0f + 135.0f,
            0.0f};
}

// Returns the folder and name joined, or an empty string for a refused name, which MakeTile takes
// as "leave the picture alone". Empty names, a leading slash or backslash and any colon are
// refused before the segments are looked at.
std::string ShopItemController::IconAsset(const std::string& folder, const std::string& iconPath) {
    bool escapes = iconPath.empty() || iconPath.front() == '/' || iconPath.front() == '\\' ||
                   iconPath.find(':') != std::string::npos;
    // Any ".." segment, whichever separator the file was written with.
    size_t start = 0;
    while (!escapes && start <= iconPath.size()) {
        const size_t end = iconPath.find_first_of("/\\", start);
        const std::string_view part =
            std::string_view(iconPath).substr(start, end == std::string::npos ? std::string::npos : end - start);
        // The whole segment has to be "..": "a/../b" is refused at its second segment, while
        // "a..b" passes.
        escapes = part == "..";
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (escapes) {
        engine::Log::Warn(kTag, "picture name \"" + iconPath + "\" refused: it must name a file inside " + folder);
        return {};
    }
    return folder + iconPath;
}

// Tells whether a free item has been earned by a count: needFactor 1 reads VideoTimes, 2 reads
// PlayerCredit, and other factors leave the measure at 0. With needNum 5, a count of 5 earns it
// and 4 does not. A count of 0 earns nothing, even when needNum is 0.
bool ShopItemController::IsOwnThisShopItem(const ShopItem& item) {
    if (item.cost != 0 || item.needFactor <= 0) return false;
    int measure = 0;
    if (item.needFactor == 1) measure = engine::Preferences::GetInt("VideoTimes");
    else if (item.needFactor == 2) measure = engine::Preferences::GetInt("PlayerCredit");
    return measure != 0 && measure >= item.needNum;
}

// Rebuilt from scratch on each call, so ids do not pile up between page changes. Kinds other than
// 1 to 3 are left out.
void ShopItemController::GetBagModeSwitchList() {
    shopItem1.clear();
    shopItem2.clear();
    shopItem3.clear();
    for (const auto& item : BagXMLloadManager::BagItemList) {
        if (item->type == 1) shopItem1.push_back(item->ItemId);
        else if (item->type == 2) shopItem2.push_back(item->ItemId);
        else if (item->type == 3) shopItem3.push_back(item->ItemId);
    }
}

// Gives the first tile with this id, which matters when the bag holds an item twice; null when the
// current page does not show it.
engine::Object* ShopItemController::TileOf(int itemId) const {
    const engine::Object* area = content.Get();
    if (!area) return nullptr;
    for (engine::Transform* tile : area->transform().children())
        if (auto* info = tile->object().GetComponent<ShopItemInfo>(); info && info->sopItem && info->sopItem->ItemId == itemId)
            return &tile->object();
    return nullptr;
}

// The ids are sorted before any page is built because OpenShop uses them to uncover owned tiles.
// An unknown page number opens the first list, yet m_page keeps the number as given.
void ShopItemController::OpenShopViewContent(int page) {
    GetBagModeSwitchList();
    if (page == 2) OpenShop(ShopXMLloadManager::sop2);
    else if (page == 3) OpenShop(ShopXMLloadManager::sop3);
    else if (page == 4) OpenBagView();
    else OpenShop(ShopXMLloadManager::sop1);
    m_page = page;
}

void ShopItemController::ClearTiles() {
    engine::Object* area = content.Get();
    if (!area) return;
    // Destruction waits for the end of the frame; the old tiles leave the grid now so the new
    // page is the only one under it.
    while (area->transform().childCount() > 0) {
        engine::Object& tile = area->transform().GetChild(0)->object();
        // Detaching is what lowers childCount and so ends the loop; Destroy alone would leave the
        // tile in place until the frame ends.
        tile.transform().SetParent(nullptr, false);
        tile.SetActive(false);
        engine::Object::Destroy(&tile);
    }
    auto* rect = area->GetComponent<engine::ui::RectTransform>();
    if (!rect) return;
    // The new page's tiles make the area as tall as their rows again.
    rect->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Vertical, 0.0f);
    // The tween runs on after this method returns, so it holds a handle and does nothing once the
    // area is gone. It changes y alone and keeps the x it reads.
    engine::Handle<engine::ui::RectTransform> r(rect);
    engine::Tween::To([r] { return r ? r->anchoredPosition().y : 0.0f; },
                      [r](float y) {
                          if (!r) return;
                          engine::Vector2 p = r->anchoredPosition();
                          p.y = y;
                          r->SetAnchoredPosition(p);
                      },
                      0.0f, kScrollBackSeconds);
}

// Returns null when there is no grid area or the template gives no tile; both page builders then
// skip the item.
engine::Object* ShopItemController::MakeTile(const std::shared_ptr<ShopItem>& item, int index) {
    engine::Object* area = content.Get();
    engine::Object* tile = area ? engine::Assets::Instantiate(names::kShopTileTemplate, &area->transform()) : nullptr;
    if (!tile) return nullptr;
    auto* info = tile->GetComponent<ShopItemInfo>();
    if (!info) info = tile->AddComponent<ShopItemInfo>();
    // The tile shares the item with the list it came from, so a later change to isBuy is seen
    // through both.
    info->sopItem = item;
    if (engine::Transform* icon = tile->transform().GetChild(1)) {
        const std::string path = IconAsset(names::kShopIconFolder, item->iconPath);
        auto* image = icon->object().GetComponent<engine::ui::Image>();
        if (image && !path.empty())
            if (auto sprite = engine::Assets::Load<engine::Sprite>(path)) image->SetSprite(*sprite);
    }
    tile->transform().SetLocalPosition(TilePosition(index));
    // The area reaches below the lowest row, so a scroll view over it scrolls down to that row.
    if (auto* areaRect = area->GetComponent<engine::ui::RectTransform>()) {
        // Index 0 needs 205 + 180 = 385 and index 5 needs 545 + 180 = 725. The area is only made
        // taller here, so a shorter page depends on ClearTiles having set the height to 0.
        const float rowsHeight = -TilePosition(index).y + kBelowTileCentre;
        if (areaRect->rect().height < rowsHeight)
            areaRect->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Vertical, rowsHeight);
    }
    if (auto* rect = tile->GetComponent<engine::ui::RectTransform>()) {
        itemWidth = rect->sizeDelta().x;
        itemHeight = rect->sizeDelta().y;
    }
    return tile;
}

void ShopItemController::OpenShop(const std::vector<std::shared_ptr<ShopItem>>& list) {
    ClearTiles();
    if (list.empty()) return;
    // The first item's kind decides which owned ids the whole page is compared with, so a list
    // should hold a single kind.
    const int kind = list.front()->type;
    ItemId = kind == 2 ? shopItem2 : kind == 3 ? shopItem3 : shopItem1;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::shared_ptr<ShopItem>& item = list[i];
        engine::Object* tile = MakeTile(item, static_cast<int>(i));
        if (!tile) continue;
        auto* info = tile->GetComponent<ShopItemInfo>();
        if (Contains(ItemId, item->ItemId)) {
            SetActive(info->Cover(), false);
            item->isBuy = true;
            if (Contains(GameData::newPropList, item->ItemId)) SetActive(info->NewMark(), true);
        }
        if (IsOwnThisShopItem(*item)) {
            // An earned item already in the bag loses its new mark, even if newPropList switched
            // it on just above. One not there yet is added and marked new once AddXML succeeds.
            if (BagXMLloadManager::GetBagItem(item->ItemId)) {
                SetActive(info->NewMark(), false);
            } else if (BagXMLloadManager* bag = BagXMLloadManager::Instance.Get(); bag && bag->AddXML(*item)) {
                SetActive(info->NewMark(), true);
                item->isBuy = true;
            }
            SetActive(info->Cover(), false);
        }
        if (item->type >= 1 && item->type <= 3) {
            const int equipped = engine::Preferences::GetInt(kEquipKeys[item->type - 1]);
            // An id of 0 or less counts as nothing worn, so it cannot match a tile.
            if (equipped > 0 && equipped == item->ItemId) {
                SetActive(info->InUseMark(), true);
                *UseTileOf(item->type) = tile;
            }
        }
    }
}

void ShopItemController::OpenBagView() {
    ClearTiles();
    // A counted item (a pack of gold, candy or strength) was paid out when it was claimed: the
    // bag page lists what can still be worn or played with, the looks.
    std::vector<std::shared_ptr<ShopItem>> items;
    for (const auto& item : BagXMLloadManager::BagItemList)
        if (item->type >= 1 && item->type <= 3) items.push_back(item);
    // Everything here is owned, but only what is worn is in use: one look of each kind, the
    // first tile of it when the bag holds the item twice.
    ShopStagePropController::StageUseInfo.Reset();
    // The slots must be empty before the loop: an old tile lives until the frame ends, and a
    // handle to it would keep the new tile from being marked.
    ShopStagePropController::PlayUseInfo.Reset();
    ShopStagePropController::BallUseInfo.Reset();
    for (size_t i = 0; i < items.size(); ++i) {
        engine::Object* tile = MakeTile(items[i], static_cast<int>(i));
        if (!tile) continue;
        auto* info = tile->GetComponent<ShopItemInfo>();
        SetActive(info->Cover(), false);
        engine::Handle<engine::Object>* use = UseTileOf(items[i]->type);
        // The filter above lets through kinds 1 to 3, which keeps this index within 0 to 2.
        if (use && !*use && engine::Preferences::GetInt(kEquipKeys[items[i]->type - 1]) == items[i]->ItemId) {
            SetActive(info->InUseMark(), true);
            *use = tile;
        }
        // Here an earned item just drops its new mark; adding to the bag is left to OpenShop.
        const bool unlocked = IsOwnThisShopItem(*items[i]);
        engine::Log::Info(kTag, std::string("isOwnThisShopItem:") + (unlocked ? "True" : "False"));
        if (unlocked) SetActive(info->NewMark(), false);
    }
}

}  // namespace tumble
