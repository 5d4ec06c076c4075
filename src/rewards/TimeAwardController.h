#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine::ui {
class Text;
}

namespace tumble {

/// The offline-gold panel: gold for the time the app was away, taken at the amount shown or,
/// after a rewarded ad (reward slot 8), multiplied.
///
/// Owned by the panel object the hub knows as `officeTimeAwardPanel`; the slot-8 receiver finds
/// it there. Child 0 of the panel's child 1 shows the away time.
///
/// An offer is paid once: each claim empties it, and the hub's close resets the away clock, so
/// the next offer counts from the next pause or quit. The amounts are kept in fields; the texts
/// only show them.
class TimeAwardController : public engine::Component {
public:
    static constexpr int kRewardSlot = 8;

    /// The normal amount, "+" and a number.
    engine::Handle<engine::ui::Text> goldaward;
    /// The boosted amount, "+" and a number.
    engine::Handle<engine::ui::Text> doubleaward;
    /// The boosted amount of the open offer.
    int DoubleNum = 0;
    bool adLoaded = false;
    /// The normal amount of the open offer; 0 when none is open.
    int normalGold = 0;

    void Start() override;

    /// Fills the panel for `t` seconds away (already capped by the caller; below 0 counts as 0).
    void GetOfflinTime(int t);
    /// The claim button: pays the normal amount and closes the panel.
    void GetNormolGoldAward();
    /// The boost button: asks for the rewarded ad of slot 8. Pays nothing itself.
    void GetGoldAward();
    /// Slot 8's reward: pays the boosted amount and closes the panel; nothing without an open
    /// offer whose boost was asked for.
    void GetDoubleGoldAward();

    /// Whether an offer is open and not yet paid.
    bool offerOpen() const { return offerOpen_; }

    /// "1小时02分05秒" from an hour on, "10分5秒" below.
    static std::string AwayText(int seconds);
    /// Offline gold for `seconds` away by the gold table.
    static int GoldFor(int seconds);
    /// The boosted amount of `gold` by the gold table.
    static int BoostedGold(int gold);
    /// The component on the current hub's offline panel; nullptr when there is none.
    static TimeAwardController* OnHubPanel();

private:
    void Close();
    /// Pays the claim and ends the offer in one preferences write.
    void PayAndClose(int amount);
    bool offerOpen_ = false;
    bool boostAsked_ = false;
};

}  // namespace tumble
