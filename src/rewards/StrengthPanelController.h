#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "records/Wallet.h"

namespace engine::ui {
class Text;
}

namespace tumble {

/// The lobby's strength meter: the balance ("MyStrength"), its regeneration up to the medal
/// level's maximum, the strength regained for the time away, rewards on top, and the buttons
/// that open the tooltip and the purchase panel.
///
/// Owned by its object in the menu scene; nothing reaches it from outside. It shows every change of
/// the strength balance the Wallet reports (the app clock's regeneration among them). Its start is
/// a lobby start-up step (StartMeter), run through LobbyStartOrder, not its own Start. Every
/// field is set by the scene builder.
class StrengthPanelController : public engine::Component {
public:
    /// Last strength shown and last maximum read.
    static int nowStrength;
    static int maxStrength;

    engine::Handle<engine::ui::Text> NowStrengthText;  ///< the meter
    engine::Handle<engine::Object> tipsPanel;          ///< carries the ToolTipsController
    engine::Handle<engine::Object> BuyPanel;           ///< carries the BuyStrengthPanelView

    void Awake() override;
    /// Runs a meter start that waited for the medal ladder.
    void Update() override;

    /// The lobby's strength start: a new player's first full strength, the points for the time
    /// away (one per 300 s, up to the maximum), then the regeneration tick is restarted. A
    /// balance above the maximum (purchases, prizes) is kept. A menu opened before the medal
    /// ladder is read waits for it.
    void StartMeter();
    /// One regeneration step through the Wallet: n more strength while below the medal maximum;
    /// at or above it the app clock's strength tick is stopped until the next lobby start.
    void SetStrengthTextNum(int n);
    /// A strength reward: "MyStrength" grows by n, past the maximum too.
    void addStrengthNum(int n);

    /// Strength maximum of a medal level; 0 when the ladder has no such level.
    static int GetPlayerMaxStrength(int madelLevelId);
    /// Maximum of the player's current medal level. A save without a medal level, or with one
    /// the ladder lacks, plays at the ladder's first row; 0 only when the ladder is empty.
    static int SetMaxStrengthValue();

    /// Scene buttons.
    void OpenBuyPanel();
    void SetToolTips();
    void CloseToolTips();

    static void ResetStatics();

    /// Shows nowStrength, red at or above maxStrength, white below.
    void ShowStrength();

private:
    void RunMeterStart();
    /// Brings a saved balance outside 0 to a full meter plus a day's purchases back into that
    /// range, with a log line.
    void KeepStrengthInRange();
    bool startWaiting_ = false;
    Wallet::Subscription shown_;
};

}  // namespace tumble
