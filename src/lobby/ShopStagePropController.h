#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "records/ShopItem.h"

namespace engine::ui {
class Text;
}

namespace tumble {

/// The shop panel: page tabs, the detail area of the selected item, buying with gold and the
/// shop's own video.
///
/// Buying saves the item to the bag first and charges only once it is saved, so a failed write
/// costs nothing; an owned item is never sold again. The video counts one watched ad when it
/// has played to its end, never when it starts or when it is closed early; at its end its cover
/// goes by itself and the selected item shows the new count (or unlocks).
///
/// Owned by the shop panel's object in the menu scene; the tiles reach it by the scene path.
class ShopStagePropController : public engine::Component {
public:
    /// The tile of the equipped item of kind 1, 2, 3 on the page last built.
    static engine::Handle<engine::Object> StageUseInfo;
    static engine::Handle<engine::Object> PlayUseInfo;
    static engine::Handle<engine::Object> BallUseInfo;

    engine::Handle<engine::Object> tipPanel;
    engine::Handle<engine::Object> CloseButton;
    engine::Handle<engine::Object> OpenShopButton;
    engine::Handle<engine::Object> button1, button2, button3, button4;
    engine::Handle<engine::Object> PlayerMode;
    engine::Handle<engine::Object> StageModeShow;
    engine::Handle<engine::Object> BallModeShow;
    engine::Handle<engine::Object> ModeCost;
    engine::Handle<engine::Object> FactorCost;
    engine::Handle<engine::Object> OwnText;
    std::shared_ptr<tumble::ShopItem> ShopItem;
    engine::Handle<engine::Object> ItemInfo;
    engine::Handle<engine::Object> m_vdieo;
    engine::Handle<engine::Object> goldplane;
    int videoTimes = 0;
    engine::Handle<engine::ui::Text> gold_text;
    engine::Handle<engine::Object> last_head;
    engine::Handle<engine::Object> adbutton;
    engine::Handle<engine::Object> goToAwardPanelText;

    void Awake() override;

    void openView();
    void openWitchPage(int page);
    void SetModeShow(const std::shared_ptr<tumble::ShopItem>& item, engine::Object* tile);
    void SetGameUseProp(const tumble::ShopItem& item, engine::Object* tile);
    void SetBuyButtonCost(const tumble::ShopItem& item, bool owned);
    /// Buys the selected item; false when nothing was bought.
    bool BuyMode();
    void PlayerMc();
    void CloseMc();
    void ShowTipTextDelay(const std::string& tip, float seconds);
    void SetMyGold();

    /// Whether the shop's video is playing towards its count.
    bool WaitingForVideo() const { return awaitingVideo_; }

    static void ResetStatics();

private:
    void ShowPreview(const tumble::ShopItem& item);
    /// Shows the preview of one kind (1 ball looks, 2 the skin figure, 3 third looks), hiding the others.
    void ShowPreviewKind(int type);
    void ShowGold();
    void OnVideoEnd();
    /// The detail area of the selected item after a counted video.
    void ShowWatchedCount();
    bool awaitingVideo_ = false;
    bool videoHooked_ = false;
};

}  // namespace tumble
