#pragma once
#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine::ui {
class Button;
}

namespace tumble {

struct ShopItem;

/// The seven-day sign-in panel: shows the week's rewards with today's highlight and the claimed
/// marks, and pays today's reward once, plainly or doubled behind a rewarded ad (reward slot 6).
///
/// A claim pays at most once a day: a second claim of a day already marked (a late ad answer
/// after a plain claim, a second tap) pays nothing. Only the ad's own receiver pays double; the
/// plain button pays once even when an earlier ad request was never answered.
///
/// Owned by the panel's object; the slot-6 receiver reaches it through `Instance`. Its start runs
/// when the panel is first shown, after the sign-in calendar (SevenDaysTimerLog) has run.
class SevenDaysController : public engine::Component {
public:
    static constexpr int kDoubleSlot = 6;
    static engine::Handle<SevenDaysController> Instance;

    engine::Handle<engine::ui::Button> DoubleADButton;
    engine::Handle<engine::ui::Button> NormalButton;
    /// One child per day, in day order: child 0 today's highlight, child 1 the first reward's
    /// picture (child 0 its label), child 2 the second reward's picture (child 0 its label),
    /// child 4 the claimed mark.
    engine::Handle<engine::Object> AwardPanel;
    int today = 0;
    std::shared_ptr<ShopItem> M_shopItem;
    bool isDouble = false;

    void Awake() override;
    void Start() override;

    /// The first catalogue item with that id; null when the catalogue has none.
    static std::shared_ptr<ShopItem> GetAwardItemInfo(int _itemid);
    void ShowItemInfo();
    /// Asks for the rewarded ad of slot 6; its receiver pays the doubled claim.
    void DoubleAdButtonClick();
    void NormalButtonClick();
    /// Marks today claimed and pays it; refused when today is already claimed.
    void GetToDayAward();
    /// The slot-6 receiver: today's claim, doubled.
    void PayDoubledClaim();
    void GetAwardPanel();
    void GetAwardInfoToBag();
    void CloseSevenDaysPanel();

    static void ResetStatics();

private:
    /// The claim's own preference changes (the day's mark) while its reward is being paid, so
    /// both go to disk in one write.
    std::function<void()> claimMark_;
};

}  // namespace tumble
