#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace tumble {

struct StageAndBallItem;

/// The size-upgrade panel: the current ball size as a percentage and on a dial, one pip per
/// ball the character carries, the price of the next step and the button that buys it.
///
/// Owned by the panel's object. The level lives in pref "stagemodelId" (1 to 40) and "ballNum"
/// follows it for the match; the panel holds nothing beyond the last values it read.
class StageAndBallController : public engine::Component {
public:
    /// Child 0 the size picture, child 1 the percentage text.
    engine::Handle<engine::Object> stageimage1;
    engine::Handle<engine::ui::Text> lefttext;  ///< the price
    /// The upgrade button; its child 1 shows the medal the step needs, its text child the label.
    engine::Handle<engine::ui::Button> leftbutton;
    engine::Handle<engine::Object> levelmodelImage;  ///< the player's medal picture
    int stageId = 1;
    int ballId = 41;
    int modeId = 0;
    int My_gold = 0;
    engine::Handle<engine::ui::Text> gold_text;  ///< the gold after the last step
    int nowCostGold = 0;
    engine::Handle<engine::Object> StageBallMax;  ///< its children are the ball pips
    engine::Handle<engine::Object> scalePointer;  ///< the dial pointer

    /// Refreshes the whole panel from the preferences (isCost is kept for the scene's calls;
    /// the charge itself happens at the press).
    void SetLevelModelScale(int isCost);
    /// Buys the next level: checks the medal tier, the gold and the last level, then raises the
    /// level and charges its price together. Returns false (nothing changes) when refused. The
    /// animation that follows only shows it.
    bool SetNextLevelStage();
    /// Test control: back to level 1.
    void SetRemoveLevel();

    /// The stored size level; a fresh save's 0 becomes level 1 and is stored.
    static int CurrentLevel();
    /// Whether the current medal level's tier reaches the tier of medal level `level`.
    static bool TierAllows(int level);
    /// Whether the step from the current level can be bought now (tier, gold, not at the last level).
    static bool CanBuyNextLevel();
    /// Dial angle (degrees about z) for a size factor: 1 points at 90, 1.5 at 0, 2 at -90.
    static float PointerAngle(float modeScale);

private:
    /// `afterStep`: the end of a bought step's grow, which leaves the picture and the dial as it
    /// left them.
    void UpdateLevelDisplay(bool afterStep = false);
    void CheackCostButton(const StageAndBallItem* row);
    void playUpLevelMc(const StageAndBallItem& row);
};

/// The red dot on the lobby's upgrade button: shown when the next size step can be bought.
/// Owned by the dot's owner; `Instance` is the newest one.
class CheakBallUpButtionController : public engine::Component {
public:
    static engine::Handle<CheakBallUpButtionController> Instance;
    engine::Handle<engine::Object> redButton;

    void Awake() override;
    void Start() override;
    /// A menu opened directly reads the size table after the dot starts: the dot waits for it.
    void Update() override;
    void GetBallupPanel();

    static void ResetStatics();

private:
    bool checked_ = false;
};

}  // namespace tumble
