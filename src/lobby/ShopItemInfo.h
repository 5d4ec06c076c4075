#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "records/ShopItem.h"

namespace tumble {

/// One tile of the shop grid: its item and its click. Children of the tile, by index: 0 the
/// frame (its child 0 the in-use mark), 1 the icon (its child 0 the new mark), 2 the cover of an
/// item not owned, 3 the selection frame.
///
/// Owned by its tile; the grid destroys every tile when it builds a page.
class ShopItemInfo : public engine::Component {
public:
    std::shared_ptr<ShopItem> sopItem;
    /// The shop panel's layout object, looked up when the tile starts.
    engine::Handle<engine::Object> shopStageController;

    void Start() override;
    /// The tile's click: selects it, or first asks to end a trial of its kind.
    void SetItemtoShowView();
    /// Shows the item in the detail area and marks the tile as selected.
    void ChooseMode();
    void SetShopItem(std::shared_ptr<ShopItem> item) { sopItem = std::move(item); }
    const std::shared_ptr<ShopItem>& GetShopItem() const { return sopItem; }

    engine::Object* InUseMark() const;
    engine::Object* NewMark() const;
    engine::Object* Cover() const;
    engine::Object* SelectFrame() const;
};

}  // namespace tumble
