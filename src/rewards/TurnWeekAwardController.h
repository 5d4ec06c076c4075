#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Random;
}
namespace engine::ui {
class Button;
}

namespace tumble {

struct ShopItem;

/// The prize wheel's panel: six sectors from the wheel table, a spin behind a rewarded ad
/// (reward slot 3), a weighted draw, the wheel's turn to the drawn sector, the result panel and
/// the payout when it is closed. Each prize shown uses one of the day's spins
/// ("TurnWeekAwardTimes"); each prize collected starts the lobby wheel button's cool-down.
///
/// A ball or skin prize is a trial for three matches. A trial won while another trial of the same
/// kind runs keeps the owned item the first one will hand back, so the player never ends up
/// holding a trial item for good.
///
/// Owned by the panel's object; the slot-3 receiver reaches it through `Instance`. Its start runs
/// when the panel is first shown.
class TurnWeekAwardController : public engine::Component {
public:
    static constexpr int kSpinSlot = 3;
    static constexpr int kSectors = 6;
    /// The trial count a prize starts from: three match starts count it down to 1, and the menu
    /// then hands the owned item back.
    static constexpr int kTrialTimes = 4;
    static constexpr float kSpinSeconds = 3.0f;
    /// Whole turns (in degrees) the wheel makes before it stops at the prize.
    static constexpr float kSpinTurns = 5400.0f;

    static engine::Handle<TurnWeekAwardController> Instance;

    /// The wheel: six sector children (each an image, child 1 its number label).
    engine::Handle<engine::Object> awardBg;
    /// The result panel: child 1 the prize picture, child 4 the prize text.
    engine::Handle<engine::Object> OverTurn;
    int getAwardToAngle = 0;
    int nowAwardType = 0;  ///< the drawn prize, 1 to 6
    std::vector<int> AwardWeights;
    std::shared_ptr<ShopItem> sop;
    engine::Handle<engine::ui::Button> ADawardButton;
    /// The lobby's wheel button (carries TurnButtonTimerController).
    engine::Handle<engine::Object> mainTurnButton;
    /// Called with the kind (1 ball, 2 skin) after a trial prize was equipped, so the menu's
    /// preview shows it; set by the scene.
    std::function<void(int)> onTrialEquipped;

    void Awake() override;
    void Start() override;

    void GetAwardPanel();
    void GetAwardWeights();
    void GetTurnButtonActive(bool _bool);
    /// The spins left, one fewer when `t_bool`; stored. Never below 0.
    int lessTurnAwardPanelTimes(bool t_bool);
    /// The spin button: asks for the rewarded ad of slot 3.
    void SetAwardTurnToStay();
    /// The slot-3 receiver: draws a prize and turns the wheel to it. Refused while the wheel
    /// turns or a prize waits to be collected, and with no spins left.
    void playRewardVideoAD();
    /// One draw of the spin: the prize number (a ticket of AwardWeights, each equally likely) and
    /// the offset r, from -29 to 28. Empty AwardWeights draws prize 0.
    std::pair<int, int> DrawSpin(engine::Random& random) const;
    /// Turns the wheel to prize `n` (1 to 6), `r` degrees short of the sector's middle.
    void SpinTo(int n, int r);
    /// The angle the wheel stops at for prize n and offset r.
    static int AwardAngle(int n, int r) { return 60 * n - r - 60; }
    /// The wheel has stopped: shows the prize and pays it (see PayPrize).
    void GetAwardType();
    /// Closes the prize panel and starts the wheel button's cool-down; pays nothing.
    void CloseOverTurnPanel();
    void SetDouleButton();
    void CloseWeekAwardPanel();

    /// The coin, strength and candy bursts over the panel; each pays the prize's amount 0.6 s later.
    void getGoldSystemMcPlay();
    void getStrengthSystemMcPlay();
    void getCandySystemMcPlay();

    /// Whether a turn or an uncollected prize is under way.
    bool busy() const { return spinning_ || prizeWaiting_; }

    static void ResetStatics();

private:
    /// Counts the spin, pays the prize and starts the cool-down in one preferences write.
    void PayPrize();
    void PlayEffect(const char* templatePath, const char* payCall);

    bool spinning_ = false;
    bool prizeWaiting_ = false;
};

}  // namespace tumble
