#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace tumble {

/// The lobby's online-gold button: every 10 s of game time its fill completes and the medal
/// level's gold rate goes into the pot, up to the gold table's cap. The pot is claimed through
/// the hub's claim panel, or tripled after the rewarded ad of slot 1.
///
/// Owned by the button object. `GoldNum` is class-wide and survives scene changes; each lobby
/// start recomputes it from the play time since the last claim (`RunLobbyStart`, which the menu
/// runs in the lobby's start order after the medal commit). The pot is kept in `GoldNum`; the
/// text only shows it.
class GoldAwardController : public engine::Component {
public:
    static constexpr int kRewardSlot = 1;
    static constexpr float kStepSeconds = 10.0f;
    static constexpr float kEffectDelay = 0.6f;
    /// The ad claim pays this many times the amount offered.
    static constexpr int kAdFactor = 3;

    /// The online pot.
    static int GoldNum;
    /// The button of the current lobby (a button that still exists keeps it).
    static engine::Handle<GoldAwardController> Instance;

    /// Its fill shows the progress to the next step.
    engine::Handle<engine::ui::Image> goldawardbutton;
    engine::Handle<engine::ui::Text> goldNumtext;
    /// Gold per step: the current medal level's rate, 0 without one.
    int addGoldNum = 0;
    /// 1 for the ad claim, 0 for the normal one.
    int nomorlGold = 1;
    /// The pot is at its cap and stops growing.
    bool maxNum = false;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    /// Shows the pot and recomputes it from the play time since the last claim.
    void RunLobbyStart();
    /// The claim: `t` 0 the claim button, 1 the ad claim (tripled only after the slot-1 reward
    /// granted it). The claim panel closes; the payment follows the coin effect.
    void GetGoldAward(int t);
    /// Pays the amount the claim panel offered and empties the pot.
    void setGold();
    /// The slot-1 reward arrived: the next ad claim pays the bonus.
    void GrantAdBonus() { ++adBonuses_; }

    static void ResetStatics();

private:
    void ShowPot(bool atCap);
    bool started_ = false;
    int adBonuses_ = 0;
};

}  // namespace tumble
