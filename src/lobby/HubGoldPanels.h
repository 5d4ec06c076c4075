#pragma once

namespace tumble {

/// What the hub asks of the gold rewards' panels, which sit above the lobby: the online-gold
/// button (its pot, its ad bonus, its claim) and the offline offer. The lobby's scene builder
/// implements it beside the panels it builds and hands it to the hub (`ShopManager::goldPanels`);
/// a hub built without those panels keeps the stand-in `NoGoldPanels`.
class HubGoldPanels {
public:
    /// The reward slot of the online gold's ad claim.
    static constexpr int kOnlineGoldSlot = 1;

    virtual ~HubGoldPanels() = default;
    /// The online pot waiting to be claimed.
    virtual int OnlinePot() const = 0;
    /// The online gold's ad paid: the button grants its bonus and is no longer full.
    virtual void GrantOnlineAdBonus() = 0;
    /// Claims the online pot: `kind` 1 the ad claim, 0 the plain one.
    virtual void ClaimOnlinePot(int kind) = 0;
    /// Shows the offline offer for `seconds` away; nothing when there is no offer panel.
    virtual void OfferOffline(int seconds) = 0;
};

/// The stand-in of a hub without the gold panels: no pot, nothing granted or claimed, no offer.
class NoGoldPanels final : public HubGoldPanels {
public:
    int OnlinePot() const override { return 0; }
    void GrantOnlineAdBonus() override {}
    void ClaimOnlinePot(int) override {}
    void OfferOffline(int) override {}
};

}  // namespace tumble
