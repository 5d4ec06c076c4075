#pragma once
#include <memory>
#include <string>

#include "core/MatchStream.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/render/Camera.h"
#include "records/Wallet.h"

namespace engine::ui {
class InputField;
class Text;
}  // namespace engine::ui

namespace tumble {

class BallInfo;
class MatchContext;
class BulletPanelController;
class IBody;

/// The match HUD: the screen panels of a match (game panel with the score board, touch
/// controls, tower controls, gear panel, ball pips, coin counter, tip line, kill feed, white
/// flash, mode introduction, music dialog, begin panel) and the end-of-match panels (interim
/// result and result screen).
///
/// One per stage scene, on the HUD canvas; `instance` is a handle.
class UIController : public engine::Component {
public:
    static engine::Handle<UIController> instance;

    // Scene references.
    engine::Handle<engine::Camera> UiCamera;
    engine::Handle<engine::Object> beginPanel;
    engine::Handle<engine::Object> endPanel;
    engine::Handle<engine::Object> gamePanel;
    engine::Handle<engine::Object> touchPanel;
    engine::Handle<engine::Object> GearPanel;
    engine::Handle<engine::Object> conPanel;
    engine::Handle<engine::Object> gameRestPanel;
    engine::Handle<engine::Object> EndGameCarmer;
    engine::Handle<engine::Object> ArrowPanel;
    engine::Handle<engine::Object> AdPanel;
    engine::Handle<engine::Object> musicBtn;
    engine::Handle<engine::Object> musicView;
    engine::Handle<engine::Object> tipPanel;
    engine::Handle<engine::Object> HitTipPanel;
    engine::Handle<engine::Object> HitDownTipPanel;
    engine::Handle<engine::Object> TowerControlPanel;
    engine::Handle<engine::Object> datapanel;
    engine::Handle<engine::Object> whitePanel;
    /// The mode tip text; hidden when the ready count-down starts, shown at the first landing.
    engine::Handle<engine::Object> tipText;
    engine::Handle<BulletPanelController> bpc;
    engine::Handle<engine::Object> newPlayModelPlane;
    engine::Handle<engine::Object> buffPanel;
    engine::Handle<engine::Object> bullePanel;
    engine::Handle<engine::Object> towerBullePanel;
    /// 1 after the normal claim, 2 after the boosted claim.
    int whithAdButton = 1;
    /// The match mode, copied from the match controller when the HUD starts.
    int mode = 1;
    /// The match this HUD shows, handed over by the scene builder: the mode its introduction and
    /// its kill feed follow. Without one (a HUD built by hand) they follow no mode.
    std::shared_ptr<MatchContext> context;
    /// The match's stream a pick-up's coins are drawn from, handed over with the context.
    MatchStream draws;
    /// The interim result's texts: "Text1".."Text3" under gameRestPanel's child "Panel".
    engine::Handle<engine::ui::Text> text1;
    engine::Handle<engine::ui::Text> text2;
    engine::Handle<engine::ui::Text> text3;
    /// The interim result's line of the mode's end award, shown only when the mode pays one.
    engine::Handle<engine::ui::Text> endAwardText;
    /// The begin panel's name field ("beginPanel/InputField" under the HUD).
    engine::Handle<engine::ui::InputField> match_input;
#ifndef NDEBUG
    /// Debug text; exists only in debug builds.
    engine::Handle<engine::ui::Text> debugLog;
#endif
    /// Steps of the running pip blink and of the tip blink.
    int bullePanelblinkIndex = 0;
    int blinkIndex = 0;

    void Awake() override { instance = this; }
    /// Keeps the lives box on the player's lives: UpdateLife whenever they change.
    void Update() override;
    /// The HUD set-up: mode, result texts, the name field, the mode introduction, the music button.
    void Start() override;

    // Called by the rest of the match.
    void ShowTipTextDelay(const std::string& tip, float time);
    void ShowHitTipTextDelay(const BallInfo& ball, const std::string& who1, const std::string& who2, int type);
    void ShowHitTipTextDelay(const std::string& who1, const std::string& who2, int type);
    void addCoinForCoinPanel(int goldnum);
    void PlayGoldMoveToUp(int n);
    void StartBulletPanelBlink();
    void InitMainPlayerBulletMaxCount(const IBody& body);
    void ShowTowerBulletPanel();
    void HideTowerBulletPanel();
    /// The tower ball panel's label: "Shells" and the shells fired since mounting.
    void ShowTowerShells(int fired);
    void ShowTowerControlPanel();
    void HideTowerControlPanel();
    void openGearPanel();
    void closeGearPanel();
    void openTouchPanel();
    void closeTouchPanel();
    void openGamePanel();
    void closeGamePanel();
    void closeBeginPanel();
    /// The mode's tip at the first landing; counted so the drop-in view's requests can be checked.
    void ShowGameTip();
    int gameTipRequests = 0;
    void SetStartGameTip(const std::string& tip);
    void SetPlayerName();
    void ShowWhiteScreen(float duration);
    void StopBulletPanelBlink();
    bool BulletPanelBlinking() const;

    // Bound to scene controls.
    void Input_End(const std::string& name);
    void showMusicView();
    void CloseNewPlayModelPlane();
    void ChangeDataPanel();
    /// True while the mode introduction holds the game paused.
    bool ModeIntroductionShown() const { return introShown_; }

    // Kept for scene wiring.
    void openBeginPanel();
    void ShowHitDownTipTextDelay(const std::string& who1);
    void BlinkTipText(const std::string& tip);
    void UpdateLife();
    void ShowDebugLog(const std::string& text);
    void AddAdpanel() {}
    void showMusicBtn() {}
    void HideTipText() {}
    void PlayStartWarnning() {}

    // End of the match.
    void openGameRestPanel(int result);
    int PlayerNum();
    int setGoldNum(int place);
    void openEndPanel();
    void closeEndPanel();
    void closeGameRestPanel();
    void mainScens();
    void CloseAdPanel();

private:
    void ModeIntroduction();
    void ShowCoins();
    /// Pauses and resumes through the match controller, whose pauses nest.
    static void Pause(bool pause);
    void HitTipLine(const std::string& who1, const std::string& who2, int type);
    /// The tip line shown with `tip`, its hiding and blinking stopped; none without a tip line.
    engine::Object* ShowTipLine(const std::string& tip);
    /// Shows and hides `panel` on every step of the blink clock, `step` counting the steps
    /// taken up to `steps`: odd steps hide, even steps show.
    engine::Routine Blink(const engine::Handle<engine::Object>& panel, int& step, int steps);
    engine::RoutineHandle tipHiding_;
    engine::RoutineHandle hitDownHiding_;
    engine::RoutineHandle blink_;
    engine::RoutineHandle tipBlink_;
    bool introShown_ = false;
    Wallet::Subscription coinsShown_;
    int shownLife_ = -1;  ///< the lives the lives box shows; -1 before the player exists
    int introChild_ = -1;
    bool musicViewPauses_ = false;
    int place_ = 0;
};

}  // namespace tumble
