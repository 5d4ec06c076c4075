#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "lobby/HubGoldPanels.h"

namespace engine::ui {
class Text;
}

namespace tumble {

struct MadelLevelItem;

/// The lobby hub of the menu: the gold and candy balances and the only way the lobby changes
/// them, the count of watched rewarded ads, the tip line, the lobby's panels, the mode locks
/// and the shop badge.
///
/// Owned by its object in the menu scene; `Instance` is empty in every other scene. Every field
/// below is set by the scene builder; the hub creates none of them and skips any left empty.
class ShopManager : public engine::Component {
public:
    static engine::Handle<ShopManager> Instance;
    /// The reward slot of the free candy behind a rewarded ad.
    static constexpr int kFreeCandySlot = 5;

    engine::Handle<engine::Object> ShopPanel;
    engine::Handle<engine::Object> BeginPanel;  ///< hidden while the shop is open
    engine::Handle<engine::Object> shopplane;
    engine::Handle<engine::Object> shopplayer;
    engine::Handle<engine::Object> stageplaymode;
    engine::Handle<engine::Object> StageAndBallPanel;  ///< carries the StageAndBallController
    /// The mode chooser: child 0 the first mode, children 1 to 3 the next rows of the mode table
    /// (child 0 of each a lock cover whose child 0 is the medal picture; children 1 and 2 swap
    /// at the first unlock), child 4 the random choice (child 0 its lock cover).
    engine::Handle<engine::Object> GameModePanel;
    engine::Handle<engine::ui::Text> My_Gold;
    engine::Handle<engine::ui::Text> My_Candy;
    int videoTimes = 0;
    engine::Handle<engine::Object> settingPanel;
    engine::Handle<engine::Object> missonPanel;
    engine::Handle<engine::Object> weekAwardPanel;
    /// The tip box (hidden between tips) and its text.
    engine::Handle<engine::Object> tipsPanel;
    engine::Handle<engine::ui::Text> tipText;
    /// The online-gold claim panel; its child 2 shows the amount.
    engine::Handle<engine::Object> GetAwardPanel;
    engine::Handle<engine::Object> AwardPanel;
    engine::Handle<engine::Object> officeTimeAwardPanel;
    /// The online-gold button and the offline offer, as the scene builder hands them over.
    std::shared_ptr<HubGoldPanels> goldPanels = std::make_shared<NoGoldPanels>();
    /// Child 1 is the shop badge.
    engine::Handle<engine::Object> OpenShopButton;
    /// Child 6 is the new-mode badge.
    engine::Handle<engine::Object> GameModelChooseButton;
    int shopnewsign = 0;
    int whoIsOpen = 0;
    /// Test control: the input whose text SetPlayerCrite reads as a credit value.
    engine::Handle<engine::Object> testingPlayerCrite;
    engine::Handle<engine::Object> choosePanel;
    /// Set once an ad-loaded notification with an id arrived.
    bool isAdLoaded = false;
    /// The ad-loading cover every lobby ad request hands to the mediation back-end; its child 0
    /// is the cover's card.
    engine::Handle<engine::Object> AdLoadPanel;
    engine::Handle<engine::Object> SevenDaysPanel;
    engine::Handle<engine::Object> BuyGoldPanel;
    engine::Handle<engine::Object> TurnWeekButton;
    engine::Handle<engine::Object> MessengerSharkPanel;
    bool MessengerSharkSucc = false;
    /// The online gold the open claim panel offers. The claim pays this, never what its text
    /// happens to show, and empties it.
    int getAwardGold = 0;
    /// Times the award panel was asked to open.
    int awardOpens = 0;
    /// The shop tile waiting for the trial-replacement confirm panel (choosePanel).
    engine::Handle<engine::Object> ChooseItem;

    void Awake() override;
    void Start() override;
    /// A menu opened directly reads the mode table after the hub starts: the locks wait for it.
    void Update() override;

    /// Changes the gold balance by `delta` through the Wallet and floats the change on the gold
    /// label. A spend the balance does not cover is refused (false, nothing changes); callers
    /// show their own tip. The wallet counts the change, spends and gains alike.
    bool SetGoldNum(int delta);
    /// The twin of SetGoldNum for candy: the `candy` statistic follows the delta, a spend lowers it.
    bool SetCandy(int delta);
    /// The balance labels follow the wallet; these show the balance at once.
    void changedGoldNum();
    void changedCandyNum();
    /// Shows `tip` on the tip panel and hides it after `seconds` of game time; a tip shown
    /// meanwhile replaces it and restarts the wait.
    void ShowTipTextDelay(const std::string& tip, float seconds);
    /// Counts one watched rewarded ad; kind 2 (the online gold, reward slot 1) also closes the
    /// claim panel and makes the ad claim of the online gold 1 s later (delayGetGold).
    void PlayerMc(int kind);
    /// The ad claim of the online gold, tripled.
    void delayGetGold();
    /// Asks for the rewarded ad of slot 1 (the claim panel's ad button).
    void LoadREwardVideo();
    void addADCount();

    void OpenShopPanel();
    void CloseShopPanel();
    void openStageAndBallPanel();
    void closeStageAndBallPanel();
    /// Opens the award panel (the lobby's welcome screen) at every lobby start, with the
    /// offline gold when the app was away long enough.
    void OpenAwardPanel();
    /// Shows the offline-gold panel when the time away is above the gold table's minimum.
    void showOfflinAwardPanel();
    /// Resets the away clock and hides the offline-gold panel (after each offline claim).
    void CloseOfflinAwardPanel();
    /// The online-gold claim panel; type 1 offers the pot. Refused with a tip when nothing has
    /// accrued.
    void OpenGetAwardPanel(int type);
    void CloseGetAwardPanel();
    void OpenWeekAwardPanel();
    void SetTurnWeekButton();
    void OpenSevenDaysPanel();
    void visibleMissonView();
    void visibleSettingView();
    void OpenBuyGoldPanel();
    /// Opens the share panel: its reward announcement hides once today's share was rewarded, and
    /// a reward left waiting from before is dropped.
    void OpenMessengerPanel();
    /// Closes the share panel and pays 5 candies when a share armed the reward meanwhile.
    void CloseMessengerPanel();
    /// Asks for the rewarded ad that pays one candy; the reward arrives through its slot when the
    /// ad closes, never here.
    void addREwardAd();
    /// Ad notifications by placement id: an id that is not empty means the ad is ready, so the
    /// loading cover goes.
    void OnAdLoaded(const std::string& id);
    void OnAwardAdLoaded(const std::string& id);
    /// The free candy's and the online gold's ad closed: pays it and lets the mediation release
    /// its rewarded ad.
    void OnAdClosed(const std::string& id);
    void OnAwardAdclosed(const std::string& id);
    /// Hides the ad-loading cover and its card.
    void CloseReawardAd();
    /// Test control: stores the whole number above 0 typed into testingPlayerCrite as
    /// "PlayerCredit"; anything else stores nothing.
    void SetPlayerCrite();
    /// Test control: the match draws its map from map 2 only (GameData::radom = 2).
    void SetMap1();
    /// Test control: runs the localisation pass again from the menu's camera.
    void langTool();
    void opeGamemodelPanel();
    void closeGamemodelPanel();
    void CloseChooseChangView();
    /// The shop badge from pref "ShopNewSign", then the mode locks.
    void SetShopNewSign();
    /// Covers the modes the medal level has not opened yet; a mode once opened stays open.
    void GetModelLevelIsOpen();
    /// True while the mode chooser shows mode 1 to 5 locked (the rule of GetModelLevelIsOpen:
    /// below the mode's medal level and never opened; the random choice opens with the third
    /// row). Mode 1 and modes without a row are never locked.
    static bool IsModeLocked(int mode);
    /// The tip a locked mode's card or chooser entry shows instead of starting: it names the
    /// medal that opens the mode (the random choice opens with the tower mode).
    void ShowModeLockedTip(int mode);
    /// The medal level that opens `mode` (the random choice: the tower mode's); none for a mode
    /// without a row or a row naming no known medal.
    static const MadelLevelItem* ModeOpeningMedal(int mode);
    void OpenChooseChangeMode(engine::Object* tile);
    /// Ends the trial of the waiting tile's kind and selects the tile.
    void SureShowChange();

    static void ResetStatics();

private:
    void Counted();
    bool locksApplied_ = false;
};

}  // namespace tumble
