#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "rewards/AwardItem.h"

namespace engine {
class Object;
namespace ui {
class Text;
}
}  // namespace engine

namespace tumble {

struct ShopItem;

/// One row view of the level-award panel, made from the template "pre/awardItemPrefb".
///
/// Children by index: 0 the segment's credit bar (a filled image), 1 and 2 the award layouts
/// (picked by the row's `type`), 3 the medal picture, 4 the credit marker (child 1 its text),
/// 5 the text of the segment's lowest credit. An award layout: child 0 the item icon (a tap
/// claims; child 0 the claimable highlight, child 1 a text), child 1 the claim prompt (a tap
/// claims, behind an ad on ad rows), child 2 the claimed mark.
///
/// Owned by its object under the panel's content; keeps its own copy of its row, written back
/// by id, so it stays valid when the ladder is read again.
class awardItemInfo : public engine::Component {
public:
    AwardItem m_awarditem;
    engine::Handle<engine::ui::Text> claimTxt;
    engine::Handle<engine::ui::Text> awardTxt;

    void Awake() override;
    /// With the mediation back-end, prepares the award ad's placement.
    void Start() override;

    /// Shows the row: its credit, and when it carries an item its layout, icon and state.
    void SetAwardItemInfo(const AwardItem& row);
    /// Claims the row when it is claimable: stores it, pays a gold or candy pack, hands the item
    /// to the bag and shows the shop badge. Nothing for a row in any other state.
    void SetAwardItemButton();
    /// Claims behind a rewarded ad (reward slot 2).
    void LoadRewardVideo();

    /// The layout of this row's award; nullptr when the row has none or its type names no layout.
    engine::Object* AwardLayout() const;

    /// The catalogue entry of `itemId` (the first with that id) and its icon; none when absent.
    static std::shared_ptr<ShopItem> GetAwardItem(int itemId);
    static std::shared_ptr<ShopItem> GetShopItemInfo(int itemId) { return GetAwardItem(itemId); }
    static std::string GetAwardImage(int itemId);

    /// The template's builder (registered by the panel).
    static void BuildTemplate(engine::Object& root);
};

}  // namespace tumble
