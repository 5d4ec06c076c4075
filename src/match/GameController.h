#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/render/Camera.h"
#include "match/MatchBots.h"
#include "match/MatchContext.h"
#include "records/RoundPlayerDataInfo.h"

namespace engine::ui {
class RectTransform;
}

namespace tumble {

class MatchSide;
class Body;
class IBody;
class MatchRecorder;
class PlayerInfo;
class TowerController;
class SceneDownController;
class GearPositionController;
class RandomBallFactory;

/// The match controller of a stage scene: the match state every other part of a match reads,
/// the set-up from the chosen mode, the ready count-down and GO, the participant lists, the
/// object ids, the match clock and the end of the match.
///
/// One per stage scene, owned by its scene object; `Instance` is a handle, empty outside a match.
class GameController : public engine::Component {
public:
    /// The running match's controller; empty in the menu, the loading scene and training.
    static engine::Handle<GameController> Instance;
    /// Hands of the player: 1 normal, 2 raised, 3 carrying the stage prop. Kept between matches.
    static int playerHandStatus;
    /// The scene the reload handlers load (the menu).
    static int sceneIndex;
    /// Start value of the clock of every timed match, in seconds, in place of the mode's own;
    /// below 0 (the default) the mode's value is used. Set from the command line (--clock).
    static int clockOverride;

    // --- scene references and match state -------------------------------------------------
    /// Score-board rows; the first five are shown at the ready start.
    std::vector<engine::Handle<engine::Object>> markList;
    /// Cannon tower objects, each carrying a ball factory.
    std::vector<engine::Handle<engine::Object>> towerList;
    /// The camera the match is seen through (the player's camera, or the tower's while manned).
    engine::Handle<engine::Camera> mainCamera;
    /// The second camera, used for the tower and end views.
    engine::Handle<engine::Object> playerCamera;
    /// The stage prop (bomb) carried in the hands.
    engine::Handle<engine::Object> stageProp;
    /// The player's own camera, set when the player is spawned.
    engine::Handle<engine::Camera> humanCamera;
    /// The player's record, handed over when the player's body is made.
    engine::Handle<PlayerInfo> playerInfo;
    /// The player's display name, the preference "Name"; the score list finds the player by a flag.
    std::string PlayerName;
    /// This match from its setup to its result: the lobby's choices (its bought buffs are the
    /// ones a restart plays again), the mode, the random stream, the recorder and the result.
    /// Made by the scene builder and handed over before the first frame; a controller built by
    /// hand keeps the context of a fresh setup recording nothing. Never null.
    std::shared_ptr<MatchContext> context = std::make_shared<MatchContext>();
    /// The match's bots: told of GO and of the match's end. Handed over by the scene builder
    /// with the controller; a controller built without them tells no bots. Never null.
    MatchBots* bots = &MatchBots::NoBots();
    /// This match's answers to its bodies, controls and arena pieces, made by the scene builder
    /// with the controller and kept for the match's life; empty on a controller built by hand.
    std::shared_ptr<MatchSide> side;
    /// The body that last fired the map gear; credited by the water-pipe rule.
    engine::Handle<IBody> validBody;
#ifndef NDEBUG
    /// Debug switch: the tower is always present and the match goes on when every bot is out.
    bool isBallDebug = false;
#else
    /// Debug switches exist only in debug builds.
    static constexpr bool isBallDebug = false;
#endif
    engine::Handle<engine::Object> readyText;
    /// The rectangle of readyText, scaled by the count-down tweens; taken at start.
    engine::Handle<engine::ui::RectTransform> RectText;
    /// The clock text.
    engine::Handle<engine::Object> gameTime;
    /// The player's role object, set once by setMainPlayer.
    engine::Handle<engine::Object> player;
    /// The tower's aim projector, hidden by the floor fall.
    engine::Handle<engine::Object> projector;
    /// The HUD canvas carrying the UIController.
    engine::Handle<engine::Object> canvas;
    /// Root of the tower objects; active only when the mode has a tower.
    engine::Handle<engine::Object> towerRoot;
    std::vector<engine::Handle<RandomBallFactory>> randomFactoryList;
    /// Starts every listed falling-ball dropper, in list order.
    void randomBallFactoryRun();
    std::vector<engine::Handle<engine::Object>> AIPlayerList;
    /// Character roots still in the match.
    std::vector<engine::Handle<engine::Object>> allPlayerList;
    /// Touch-control panel; its FingerTouch is initialised at GO.
    engine::Handle<engine::Object> fingerTouchP;
    /// Set at GO; enables the debug keys.
    bool GameStartBool = false;
    /// The stage's cannon tower; empty when the stage has none.
    engine::Handle<TowerController> towerController;
    engine::Handle<SceneDownController> sceneDownController;
    engine::Handle<GearPositionController> gearPositionController;
    /// Gear-stage switch, read by the floor traps.
    bool isOpenCenterDownSwitch = false;
    /// The arena has a usable tower; cleared when the floors fall.
    bool isHasTower = true;
    /// Clock reading at which the gear stage opens.
    int isOpenCenterStageTimer = 90;
    /// The match mode 1 to 4, from the match's context (its setup's mode; one outside 1 to 4 plays 1).
    int PlayerGameModel = 1;
    /// Clock reading at which the floors fall.
    int SceneDownTime = 60;
    engine::Handle<engine::Object> countDownCartoon;
    engine::Handle<engine::Object> cancelTipPanel;
    engine::Handle<engine::Object> reloadTipPanel;
    engine::Handle<engine::Object> audioCtrlPanel;
    /// This match's counters of the player, made anew at start.
    RoundPlayerDataInfo roundPlayerDataInfo;
    /// The recorder the context was handed.
    MatchRecorder& Recorder() const;
    /// The map number 1 to 3.
    int rad = 1;
    /// Somebody has made the match's first elimination / first knock-down.
    bool isFirstBlood = false;
    bool isFirstHitDown = false;
    engine::Handle<engine::Object> Map1;
    engine::Handle<engine::Object> Map2;
    engine::Handle<engine::Object> Map3;
    /// Arena centre marker read by the bots.
    engine::Handle<engine::Object> mapcenter;
    /// Every object tagged "brick", found at start.
    std::vector<engine::Handle<engine::Object>> bricks;
    /// The object whose collider the carrying body ignores (the stage prop).
    engine::Handle<engine::Object> stage;
    /// What the fire action does: 1 throw the held ball, 2 fire the tower cannon.
    int FireType = 1;

    // --- match state ------------------------------------------------------------------------
    /// The round state, kept in the match's context: BeforeReady until the ready phase, Ready
    /// through the count-down, then Playing (PlayerTower or BotTower while the tower is manned,
    /// StickyDrag while the player is dragged) until GameOver.
    RoundState gameState() const { return context->round; }
    /// The one way to change the round state: once it is GameOver it stays GameOver.
    void updateGameState(RoundState state);
    /// The reason the first GameOver of the match gave (0 while the match runs).
    int gameOverReason = 0;

    // --- operations -------------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void Update() override;
    /// Gives back the pauses this controller still holds, so a match left while paused does
    /// not leave the next scene frozen.
    void OnDestroy() override;

    void setMainPlayer(engine::Object& p);
    void addAIPlayer(engine::Object& p);
    engine::Object* getMainPlayer() const { return player.Get(); }
    void SetPlayerName(const std::string& name);
    static void setSceneIndex(int i) { sceneIndex = i; }
    /// Object ids of a match's balls and boxes count up from one above 10000.
    int CreateObjectID() { return ++beginId; }
    void BeginGames();
    void beginReadyTimer();
    void startGame();
    /// The player's throw, asked for by every release of the stick (the cannon while the
    /// player mans the tower).
    void MainPlayerThrow();
    int mainPlayerThrowRequests = 0;
    /// The player picks up the stage's bomb.
    void UserStageProp();
    int stagePropRequests = 0;
    void closeItemCollider(Body& body, bool isOpen);
    void initCamera();
    /// Pauses nest: every pause call must be matched by a resume; the game runs when none is left.
    void isGamePause(bool boo);
    /// Pauses asked for and not yet resumed.
    int pauseCount() const { return pauseCount_; }
    void CameraShowChanged();
    void UIShowView();
    /// Ends the match; only the first call of a match counts.
    void GameOver(int result);
    /// The end-of-match bookkeeping, one second after GameOver.
    void closeGameRestPanel();
    void StopBodyWalk();
    void onCancelConfirm();
    void onCancelUnConfirm();
    void onReloadConfirm();
    void onReloadUnConfirm();
    void reloadCurrentScene();

    // --- clock and arena timing ---------------------------------------------------------------
    /// Chooses the map the match's setup names (map 1 when it names none, stored back as "cacheMap")
    /// and activates its root.
    void CircleMap();
    /// Opens the gear stage at once (the gear mode).
    void firstOpenGearStageBool();
    /// Starts the match clock.
    void startGameTime();
    /// "mm:ss" of a reading: minutes and seconds within the hour, two digits each.
    static std::string ClockText(int reading);
    /// The modes whose clock counts up (last one standing and gear).
    static bool CountsUp(int mode) { return mode == 2 || mode == 4; }
    /// The clock's start value of the current mode (the mode's clock, or --clock in timed modes).
    int ClockStart() const;

    /// The clock reading in seconds.
    int gameCountDown() const { return gameCountDown_; }
    /// The blink colour last used by the clock, "white" or "red".
    const std::string& clockColor() const { return color; }
    /// Seconds played in the match so far, whichever way the clock runs.
    int TimePlayed() const;
    /// The clock reading at which this match warned of the floor fall; -1 before the warning.
    int fallWarningReading() const { return fallWarningReading_; }

private:
    // Routines in scaled time, started and stopped by name.
    engine::Routine Timer();
    engine::Routine GameTimer();
    engine::Routine ChangeTextColorTimer();
    void ClockTick();
    void Go();
    void SetClockText(const std::string& text);
    /// The player's Body (the human of the player's role), or nullptr.
    Body* PlayerBody() const;
    void SetRoleCamerasEnabled(bool enabled);
    void HidePanel(engine::Object* panel);
#ifndef NDEBUG
    void DebugKeys();
#endif

    int ScrolTextTime = 4;
    int gameCountDown_ = 150;
    bool isBegin = false;
    bool isOpenDownStageBool = false;
    bool isOpenGearStageBool = false;
    std::string color = "white";
    int beginId = 10000;
    int pauseCount_ = 0;
    /// The clock's reading when it started; -1 before the ready count-down.
    int clockStartReading_ = -1;
    /// The clock reading when the match ended (-1 while it runs): the clock may tick once more
    /// before the bookkeeping a second later, and that second was not played.
    int clockEndReading_ = -1;
    bool restPanelDone_ = false;
    int fallWarningReading_ = -1;
    engine::RoutineHandle clockBlink_;
};

}  // namespace tumble
