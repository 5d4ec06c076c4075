#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace tumble {

class MatchContext;

/// The result screen's rows and its two claims, on the HUD's result panel ("endPanel"): the
/// normal claim pays the player's place gold, the boosted claim pays it four times after a
/// rewarded ad (reward slot 0); then the screen leaves to the menu through the loading scene,
/// after the normal claim sometimes by way of an interstitial (slot 7).
///
/// One claim per screen: once a claim has paid (or the normal claim was pressed) the buttons
/// do nothing more. A boosted claim whose ad ends without a reward (closed early, not shown,
/// no answer in time) pays nothing and gives the claims back. Every road ends in the menu.
class EndPanelClick : public engine::Component {
public:
    /// The boosted claim's reward slot and the interstitial's, which leaves for the menu.
    static constexpr int kRewardSlot = 0;
    static constexpr int kInterstitialSlot = 7;
    /// The gold balance when the screen was filled.
    int My_Gold = 0;
    /// The balance after a normal claim and after a boosted claim, as the payout computed them.
    int nomorlGold = 0;
    int hightGold = 0;
    /// The last claim was the normal one.
    bool nomorlIsButton = false;
    /// Load notices of the mediation back-end (not part of this build).
    bool normalAdLoaded = false;
    bool dubleAdLoaded = false;
    /// The row names as the screen last wrote them.
    std::string stringBuilder;
    /// The player's place gold of this match.
    int addGold = 0;
    /// The match this screen ends, handed over by the scene builder; its result is what the
    /// screen shows and pays. Without one (a screen built by hand) the screen reads the tables.
    std::shared_ptr<MatchContext> context;

    void Awake() override;
    /// With the mediation ad back-end, prepares the fourfold claim's video and the interstitial.
    void Start() override;

    /// The gold for a place: data.xml's GlodNum (1), GlodNum2, GlodNum3, GlodNum5 (5) and
    /// GlodNum4 for 4 and any other place.
    int GetGold(int place) const;
    /// The mode's end award (0 when the mode has no row).
    int GetGameModelGoldPlus() const;
    /// The end award the claim pays the player at `place`: the one the match handed back for
    /// that place, else the mode's own (a screen opened without a match's end).
    static int EndAwardFor(int place);
    /// The end award's own line on the result panels ("模式奖励：+20").
    static std::string EndAwardLine(int award);
    /// The text id of that line's label.
    static constexpr int kEndAwardText = 14780;
    /// What a claim pays, shown over its button ("+400 金币").
    static std::string PaysLine(int gold);
    static constexpr int kGoldWordText = 14512;
    /// Fills the rows and prepares the claim amounts.
    void SetEndGameInfoMation();
    /// The first showing of the screen: the balance, the boosted button's image.
    void OnShown();

    /// The normal claim (button).
    void nomarlButtonShow();
    /// The boosted claim (button).
    void doubleButtonShow();
    /// The reward of slot 0: counts the ad, pays four times, then the menu.
    void showbilling();
    /// Leaves to the menu through the loading scene; also the receiver of slot 7.
    void mainScens();

    /// Load notices of the mediation back-end: a non-empty id marks the video ready and hides
    /// the ad cover. Nothing in this build sends them.
    void OnAdLoaded(const std::string& id);
    void OnFirstAdLoaded(const std::string& id);
    /// The watched-ad counters without a payout, then the menu at once (no caller).
    void showbillingImmediately();
    /// Hides and removes a video overlay (no caller).
    static void closeVideoPlayer(engine::Object* player);

    /// The claim buttons take presses (no claim has been made, no ad is awaited).
    bool ClaimOpen() const { return claim_ == Claim::Open; }
    /// The screen has asked for the menu.
    bool Leaving() const { return leaving_; }
    /// The player has an entry in the score list (its row is highlighted and its claims pay).
    bool HasPlayerEntry() const { return hasEntry_; }

    /// Next scene index 1 (menu), then scene 0; once per run of the screen's scene.
    static void LeaveToMenu();

private:
    enum class Claim { Open, WaitingForAd, Claimed };
    void showGoldMc();
    void setGold();
    void showIntersitialad();
    void SetButtonsInteractable(bool on);
    Claim claim_ = Claim::Open;
    bool leaving_ = false;
    bool hasEntry_ = false;
    bool shown_ = false;
    int endAward_ = 0;
};

}  // namespace tumble
