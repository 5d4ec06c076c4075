/*
 * Runs one match from the opened stage to its result screen. Start prepares the map, mode and
 * cost, and Update waits for the first body to stand idle before it opens the ready phase. A
 * count-down routine then leads to Go, which unlocks the controls and starts the one-second clock,
 * and each clock tick drives the gear tiles, the floor fall and the time limit. GameOver freezes
 * the outcome at once, and a second later closeGameRestPanel builds the result in the shared match
 * context, hands it to the recorder and opens the result panel. The phase lives in
 * `context->round` and the clock in `gameCountDown_`, so most steps depend on those two being set
 * first.
 */
#include "match/GameController.h"
#include "match/MatchBots.h"
#include "match/PaidMatch.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <optional>

#include "arena/GearPositionController.h"
#include "arena/SceneDownController.h"
#include "arena/StagePropController.h"
#include "arena/TowerController.h"
#include "arena/TowerGearController.h"
#include "characters/Body.h"
#include "characters/BodyController.h"
#include "characters/FingerTouch.h"
#include "characters/PlayerInfo.h"
#include "characters/Ragdoll.h"
#include "characters/Role.h"
#include "characters/RoleCameraController.h"
#include "core/AudioController.h"
#include "core/ClassStatics.h"
#include "core/GameModel.h"
#include "core/LanguageAutoSet.h"
#include "core/Names.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "records/StatisticalDataManager.h"
#include "records/Wallet.h"
#include "records/LoadXML.h"
#include "match/Logic.h"
#include "match/MatchRecorder.h"
#include "match/PlayerScore.h"
#include "match/PlayerBornPositionController.h"
#include "match/PlayerScoreController.h"
#include "match/RandomBallFactory.h"
#include "match/StartGame.h"
#include "match/UIController.h"

namespace tumble {

engine::Handle<GameController> GameController::Instance;
int GameController::playerHandStatus = 1;
int GameController::sceneIndex = 1;
// Negative means no override. Zero or more replaces the start of a falling clock; rising clocks
// ignore it.
int GameController::clockOverride = -1;
static const ClassStatics::Registrar kStaticsGameController{"GameController", [] {
    GameController::Instance.Reset();
    // Kept across matches on purpose, but not across test cases.
    GameController::playerHandStatus = 1;
    GameController::sceneIndex = 1;
    GameController::clockOverride = -1;
}};
namespace {

constexpr const char* kTag = "GameController";
// The ready count-down ticks every 0.85 s; GO comes on the fifth tick.
constexpr double kReadyTick = 0.85;
constexpr double kClockTick = 1.0;
// The colour flips on each tick, so a full white-red-white cycle takes 0.4 s.
constexpr double kBlinkTick = 0.2;
// Seconds between the fall warning and the floor fall.
constexpr int kFallWarning = 5;
// Sounds by their GameAudioXml.xml index.
constexpr int kSoundCountDown = 8;
constexpr int kSoundFiveSeconds = 13;
constexpr int kSoundThrow = 30;

// Frame times are sums of float steps; a tick due within this much of a frame's time is due.
constexpr double kTickTolerance = 1e-5;

// Waits until game time reaches `due`. Every tick is scheduled from the ideal time of the one
// before, so the clock does not fall behind by a frame's remainder each second.
engine::detail::WaitAwaiter WaitUntil(double due) {
    // With `due` at 10.85 and the time at 10.0 the wait is 0.84999 s. After a long frame the
    // difference is negative and is cut to 0, so the late ticks follow with no added delay until
    // the schedule has caught up.
    const double left = due - kTickTolerance - engine::Time::timeAsDouble();
    return engine::WaitForSeconds(static_cast<float>(std::max(0.0, left)));
}


// The HUD may be absent, so callers test the result before they use it.
UIController* Hud() { return UIController::instance.Get(); }

}  // namespace

// --- life cycle ---------------------------------------------------------------------------------

void GameController::Awake() {
    Instance = this;
    PlayerName = engine::Preferences::GetString("Name");
    // GameOver schedules this method by its name, so the string here and the one given to Invoke
    // must stay the same.
    RegisterInvokable("closeGameRestPanel", [this] { closeGameRestPanel(); });
}

void GameController::OnDestroy() {
    // The time scale is global and outlives this object: a match left while paused would freeze
    // the next scene. It is touched only when this controller still holds a pause.
    if (pauseCount_ > 0) engine::Time::SetTimeScale(1.0f);
    pauseCount_ = 0;
}

void GameController::Start() {
    for (engine::Object* map : {Map1.Get(), Map2.Get(), Map3.Get()})
        if (map) map->SetActive(false);
    if (StatisticalDataManager* stats = StatisticalDataManager::instance.Get()) stats->SaveStatisticalData();
    // Must run before the gear and floor steps below, because it sets `rad`, `sceneDownController`
    // and `gearPositionController`.
    CircleMap();

    // The trial counters run down to 1 and stay there.
    for (const char* key : {"StageModeTimes", "PlayerModeTimes"}) {
        const int left = engine::Preferences::GetInt(key);
        // A stored 3 becomes 2 in this match and 1 in the next; 1, 0 and negative values are left
        // as they are.
        if (left > 1) engine::Preferences::SetInt(key, left - 1);
    }

    bricks.clear();
    for (engine::Object* brick : engine::Object::FindGameObjectsWithTag(names::kTagBrick)) bricks.emplace_back(brick);

    // The context's mode is the one played. The setup may hold a stored number outside the range,
    // which is only reported.
    PlayerGameModel = context->mode();
    if (context->setup()->mode != PlayerGameModel)
        engine::Log::Warn(kTag, "stored match mode " + std::to_string(context->setup()->mode) + " is not 1 to 4; playing mode 1");
    const GameModel model(PlayerGameModel);

    roundPlayerDataInfo = RoundPlayerDataInfo{};
    StatisticalDataManager::InitManager();

    // A provisional reading: beginReadyTimer replaces it with ClockStart() before the clock is
    // shown or counted.
    gameCountDown_ = 150;
    if (engine::Object* ready = readyText.Get()) {
        RectText = ready->GetComponent<engine::ui::RectTransform>();
        if (auto* text = ready->GetComponent<engine::ui::Text>()) text->SetText("");
    }

    const bool needTower = model.IsNeedTower();
    if (engine::Object* root = towerRoot.Get()) root->SetActive(needTower);

    // A restart plays the match already paid for, with the buffs bought for it.
    PaidMatch::StageOpened(*context->setup());
    // Only a match whose strength is still due pays here. A balance of 3 against a cost of 5 is
    // logged and becomes 0, and the match goes on.
    if (PaidMatch::TakeStrengthDue()) {
        const int strength = Wallet::Balance(Currency::Strength);
        const int cost = model.GetModeStrength();
        if (strength < cost)
            engine::Log::Warn(kTag, "strength " + std::to_string(strength) + " is below the mode's " +
                                        std::to_string(cost) + "; the menu should not have started this match");
        Wallet::Set(Currency::Strength, std::max(0, strength - cost));
    }

    // beginReadyTimer reads this flag to decide whether the tower pads are shuffled, and ClockTick
    // clears it when the floor falls. The ball debug switch below forces it on whatever the mode.
    isHasTower = needTower;
    if (isBallDebug) {
        isHasTower = true;
        if (engine::Object* root = towerRoot.Get()) root->SetActive(true);
    }
    isFirstBlood = false;
    isFirstHitDown = false;

    // The round is counted only when a statistics manager exists, since the `&&` stops before
    // AddStatistic otherwise, and it is saved only when AddStatistic returns true.
    if (StatisticalDataManager* stats = StatisticalDataManager::instance.Get(); stats && AddStatistic("round", 1))
        stats->SaveStatisticalData();

    isOpenDownStageBool = model.IsNeedScale();
    isOpenGearStageBool = model.IsNeedGear();
    // Any mode with gears needs the tile's fill display before the clock shows a tile.
    if (isOpenGearStageBool && PlayerGameModel != 4)
        if (GearPositionController* gear = gearPositionController.Get()) gear->SetMap(rad);
    // Mode 4 shows its first tile at once, and firstOpenGearStageBool also does the SetMap that
    // the branch above skips for this mode. The gear threshold of 0 lets tiles appear at any
    // reading above 0, and the floor falls at reading 30.
    if (PlayerGameModel == 4) {
        firstOpenGearStageBool();
        isOpenCenterStageTimer = 0;
        SceneDownTime = 30;
    }
}

// Bodies may still be settling when the scene opens, so the start is polled each frame until the
// first one is idle. `isBegin` is set before BeginGames, which keeps the ready phase from being
// entered twice.
void GameController::Update() {
    // The ready phase begins once per match, from the state the scene starts in.
    if (!isBegin && gameState() == RoundState::BeforeReady && !Body::all.empty()) {
        const Body* first = Body::all.front().Get();
        if (first && first->state == Body::RoleState::Idle) {
            isBegin = true;
            BeginGames();
        }
    }
#ifndef NDEBUG
    if (GameStartBool) DebugKeys();
#endif
}

// --- participants -------------------------------------------------------------------------------

void GameController::updateGameState(RoundState state) {
    // GameOver is final: a later call, such as a tower change arriving after the end, cannot
    // reopen the round. The new state is stored before initCamera, which chooses the camera from
    // it.
    if (context->round == RoundState::GameOver) return;
    context->round = state;
    initCamera();
}

void GameController::setMainPlayer(engine::Object& p) {
    player = &p;
    allPlayerList.emplace_back(&p);
}

void GameController::addAIPlayer(engine::Object& p) {
    // A bot is entered in both lists, while the main player is entered only in the common one, so
    // AIPlayerList can be walked without testing for the player.
    AIPlayerList.emplace_back(&p);
    allPlayerList.emplace_back(&p);
}

void GameController::SetPlayerName(const std::string& name) {
    PlayerName = engine::Preferences::GetString("Name");
    if (PlayerInfo* info = playerInfo.Get()) info->SetPlayerName(name);
}

// With a Role, its `human` is the answer even when it is empty. The child search, which includes
// inactive objects, serves only a player object without a Role. Callers must expect null.
Body* GameController::PlayerBody() const {
    engine::Object* p = player.Get();
    if (!p) return nullptr;
    if (const Role* role = p->GetComponent<Role>()) return role->human.Get();
    return p->GetComponentInChildren<Body>(true);
}

// --- ready phase ----------------------------------------------------------------------------------

void GameController::BeginGames() {
    UIController* ui = Hud();
    if (ui)
        if (engine::Object* tip = ui->tipText.Get()) tip->SetActive(false);
    CameraShowChanged();
    // The board draws only on a shown game panel: drawn before the panel opens, its rows stayed
    // blank through the whole count-down.
    if (ui) ui->openGamePanel();
    UIShowView();
    // Sets the clock's start reading and starts the count-down before the round is marked Ready.
    beginReadyTimer();
    updateGameState(RoundState::Ready);
    if (PlayerBornPositionController* born = PlayerBornPositionController::instance.Get()) born->setBornPlaneScale();
}

void GameController::beginReadyTimer() {
    if (isHasTower)
        if (TowerGearController* pads = TowerGearController::instance.Get()) pads->RandomGear();
    for (const char* hidden : {names::kGetDownObject, names::kFingerPanelObject})
        if (engine::Object* o = engine::Object::Find(hidden)) o->SetActive(false);

    gameCountDown_ = ClockStart();
    // Kept for TimePlayed, which measures the match from this reading. Until it is set, TimePlayed
    // returns 0.
    clockStartReading_ = gameCountDown_;
    SetClockText(ClockText(gameCountDown_));
    if (engine::Object* clock = gameTime.Get()) clock->SetActive(true);

    // Both routines are stopped by name before a new count-down, so an older clock or count-down
    // cannot tick beside the new one.
    StopCoroutine("GameTimer");
    if (engine::Object* ready = readyText.Get()) ready->SetActive(false);
    StopCoroutine("Timer");
    ScrolTextTime = 4;
    StartCoroutine(Timer(), "Timer");
}

// Starts with `ScrolTextTime` at 4. The tick at 0.85 s makes it 3 and shows the count-down picture
// with its sound; the ticks at 1.70, 2.55 and 3.40 s only count; the one at 4.25 s makes it -1,
// calls Go and ends the routine.
engine::Routine GameController::Timer() {
    double due = engine::Time::timeAsDouble();
    for (;;) {
        due += kReadyTick;
        co_await WaitUntil(due);
        --ScrolTextTime;
        if (ScrolTextTime == 3) {
            if (engine::ui::RectTransform* rect = RectText.Get()) engine::Tweens::Scale(rect->transform(), 0.0f, 0.3f);
            if (engine::Object* cartoon = countDownCartoon.Get()) cartoon->SetActive(true);
            if (AudioController* audio = AudioController::instance.Get()) {
                // The sound is placed at the player's info object, or at this controller when
                // there is none.
                PlayerInfo* info = playerInfo.Get();
                audio->PlayAudioAtGameScene(kSoundCountDown, info ? &info->object() : &object());
            }
        } else if (ScrolTextTime == -1) {
            Go();
            co_return;
        }
    }
}

// Releases the player and the bots, applies the start buff, clears the count-down display, sets
// the round to Playing and opens the touch controls. startGame comes last, so the match clock
// counts its first second from a stage that is already playable.
void GameController::Go() {
    StartGame::disableInput = true;
    bots->AllowInput();
    StartGame* boot = StartGame::instance.Get();
    if (boot) boot->isShowLifeImage = true;
    GameStartBool = true;
    if (Body* body = PlayerBody()) body->TryBuffWhenStartGame();
    if (boot) boot->readyGamesIsGO = true;

    if (engine::Object* cartoon = countDownCartoon.Get()) cartoon->SetActive(false);
    if (engine::ui::RectTransform* rect = RectText.Get()) engine::Tweens::Scale(rect->transform(), 0.0f, 0.3f);
    if (engine::Object* ready = readyText.Get()) ready->SetActive(false);
    // The count-down routine ends by itself right after GO.
    updateGameState(RoundState::Playing);

    if (engine::Object* touch = fingerTouchP.Get())
        if (FingerTouch* finger = touch->GetComponentInChildren<FingerTouch>(true)) finger->Init();
    if (UIController* ui = Hud()) ui->openTouchPanel();
    if (AudioController* audio = AudioController::instance.Get()) {
        const GameController* game = Instance.Get();
        audio->PlayMasterBGM(&audio->object(), game ? std::optional<int>(game->PlayerGameModel) : std::nullopt);
    }
    startGame();
}

void GameController::startGame() {
    initCamera();
    startGameTime();
    bots->StartGame();
}

void GameController::CameraShowChanged() {
    if (Body::all.empty()) return;
    const Body* first = Body::all.front().Get();
    if (!first) return;
    // The camera is reached through the first body's role; without a body, role or camera the view
    // simply stays as it is.
    const Role* role = first->player.Get();
    if (RoleCameraController* camera = role ? role->cameraController.Get() : nullptr)
        camera->mode = GameConstants::CameraMode::BeginGame;
}

void GameController::UIShowView() {
    // Shows no more than five rows, and fewer when `markList` is shorter.
    for (size_t i = 0; i < markList.size() && i < 5; ++i)
        if (engine::Object* row = markList[i].Get()) row->SetActive(true);
    PlayerScoreController* board = PlayerScoreController::instance.Get();
    if (!board) return;
    // Survival modes order the board by rank, the others by kills.
    if (PlayerScoreController::IsSurvivalMode(PlayerGameModel))
        board->SetPlayerRank();
    else
        board->SetPlayerKillRank();
}

// --- the clock ------------------------------------------------------------------------------------

void GameController::CircleMap() {
    int map = context->setup()->map;
    // A missing or invalid map number plays map 1, and the choice is written back to the
    // preferences so that later reads agree.
    if (map <= 0) {
        map = 1;
        engine::Preferences::SetInt("cacheMap", 1);
    }
    rad = map;
    engine::Object* root = map == 1 ? Map1.Get() : Map2.Get();
    if (!root) {
        engine::Log::Warn(kTag, "the stage has no root for map " + std::to_string(map));
        return;
    }
    root->SetActive(true);
    sceneDownController = root->GetComponent<SceneDownController>();
    gearPositionController = root->GetComponent<GearPositionController>();
    if (SceneDownController* floors = sceneDownController.Get()) {
        // The callback may fire after this controller is gone, so it holds a handle and checks it
        // rather than keeping `this`. Opening the switch lets the next clock tick above the
        // threshold show another tile.
        floors->onTrapCooledDown = [self = engine::Handle<GameController>(this)] {
            GameController* game = self.Get();
            if (!game) return;
            game->isOpenCenterDownSwitch = true;
            if (game->gearPositionController) game->validBody.Reset();
        };
    }
}

void GameController::firstOpenGearStageBool() {
    SceneDownController* floors = sceneDownController.Get();
    GearPositionController* gear = floors ? floors->GetComponent<GearPositionController>() : gearPositionController.Get();
    if (gear) {
        gear->SetMap(rad);
        gear->ShowGearPosition();
    }
    // A tile is already showing, so the switch is closed; otherwise the first clock tick would
    // call ShowGearPosition again.
    isOpenCenterDownSwitch = false;
}

// With an override of 90 a falling clock starts at 90, and an override of 0 is also taken. With
// -1, or on a rising clock, the mode's own value is used, and a negative mode value becomes 0.
int GameController::ClockStart() const {
    const int modeClock = GameModel(context->mode()).needCountDown();
    if (clockOverride >= 0 && !CountsUp(PlayerGameModel)) return clockOverride;
    return modeClock > 0 ? modeClock : 0;
}

// A falling clock from 150 that ended at 30 gives 120; a rising one from 0 to 45 gives 45. The end
// reading is the one GameOver froze, because the clock routine keeps ticking until the result
// panel opens. While the match runs, the current reading is used.
int GameController::TimePlayed() const {
    if (clockStartReading_ < 0) return 0;
    const int end = clockEndReading_ >= 0 ? clockEndReading_ : gameCountDown_;
    if (CountsUp(PlayerGameModel)) return end - clockStartReading_;
    return clockStartReading_ - std::max(0, end);
}

std::string GameController::ClockText(int reading) {
    // Whole hours are dropped: 125 reads "02:05" and 3600 reads "00:00".
    const int inHour = reading % 3600;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", inHour / 60, inHour % 60);
    return text;
}

void GameController::SetClockText(const std::string& text) {
    if (engine::Object* clock = gameTime.Get())
        if (auto* label = clock->GetComponent<engine::ui::Text>()) label->SetText(text);
}

void GameController::startGameTime() {
    StopCoroutine("GameTimer");
    StartCoroutine(GameTimer(), "GameTimer");
}

// Ticks first one second after it starts and has no end of its own; closeGameRestPanel stops it by
// name.
engine::Routine GameController::GameTimer() {
    double due = engine::Time::timeAsDouble();
    for (;;) {
        due += kClockTick;
        co_await WaitUntil(due);
        ClockTick();
    }
}

// Moves the reading by one and then tests it against the gear, fall, end and sound marks. The
// marks are compared with `==`, which works only because the reading changes by exactly one per
// tick.
void GameController::ClockTick() {
    const bool countsUp = CountsUp(PlayerGameModel);
    if (countsUp) {
        ++gameCountDown_;
        SetClockText(ClockText(gameCountDown_));
    } else {
        --gameCountDown_;
        // From 30 down the blink routine writes the text, so the plain text is written only at 31
        // and above.
        if (gameCountDown_ >= 31) SetClockText(ClockText(gameCountDown_));
        // The last thirty seconds blink; a clock started at 30 or less blinks from its first
        // tick, or it would never be written again.
        if (gameCountDown_ <= 30 && gameCountDown_ > 0 && !IsRunning(clockBlink_))
            clockBlink_ = StartCoroutine(ChangeTextColorTimer(), "ChangeTextColorTimer");
        if (gameCountDown_ <= 0) {
            // The blink is stopped before the zero is written, or its next flip would colour the
            // text again.
            StopCoroutine("ChangeTextColorTimer");
            SetClockText(ClockText(0));
        }
    }

    // Above the threshold an open switch shows one tile and closes again until the trap has cooled
    // down. At the threshold the switch opens: with a threshold of 10, a rising clock opens it at
    // 10 and shows a tile at 11, while a falling clock reaches 9 and closes it.
    const int threshold = isOpenCenterStageTimer;
    if (isOpenGearStageBool) {
        if (gameCountDown_ > threshold && isOpenCenterDownSwitch) {
            if (GearPositionController* gear = gearPositionController.Get()) gear->ShowGearPosition();
            isOpenCenterDownSwitch = false;
        } else if (gameCountDown_ == threshold) {
            isOpenCenterDownSwitch = true;
        } else if (gameCountDown_ < threshold) {
            isOpenCenterDownSwitch = false;
        }
    }

    if (isOpenDownStageBool) {
        // A falling clock that starts at or below this mark never equals it on a tick, so that
        // match has no floor fall.
        if (gameCountDown_ == SceneDownTime) {
            if (SceneDownController* floors = sceneDownController.Get()) floors->SetGroudIsKinematic();
            isHasTower = false;
        }
        // Five seconds ahead of the fall: a rising clock reaches it below the fall time, a
        // falling clock above it.
        const int warnAt = countsUp ? SceneDownTime - kFallWarning : SceneDownTime + kFallWarning;
        // With a fall at 30, the warning comes at 25 on a rising clock and at 35 on a falling one.
        if (gameCountDown_ == warnAt) {
            fallWarningReading_ = gameCountDown_;
            if (UIController* ui = Hud()) ui->ShowTipTextDelay(LanguageAutoSet::GetLang(10002, "空间不稳地面即将坠落"), 2.0f);
        }
    }

    // A mode with no time limit has 0 here and is not ended by the clock. A rising clock reads at
    // least 1 after its first tick, so only a falling one can end the match on this path. Further
    // ticks during the closing second call GameOver again, which returns at once.
    const int modeClock = clockOverride >= 0 && !countsUp ? clockOverride : GameModel(context->mode()).needCountDown();
    if (gameCountDown_ <= 0 && modeClock > 0) GameOver(1);

    if (gameCountDown_ == 5 && (PlayerGameModel == 1 || PlayerGameModel == 3)) {
        UIController* ui = Hud();
        AudioController* audio = AudioController::instance.Get();
        if (ui && audio) audio->PlayAudioAtGameScene(kSoundFiveSeconds, ui->gameRestPanel.Get());
    }
}

// Rewrites the reading five times a second in alternating colours, so it also keeps the shown
// seconds current. It loops until ClockTick reaches zero or closeGameRestPanel stops it by name.
engine::Routine GameController::ChangeTextColorTimer() {
    double due = engine::Time::timeAsDouble();
    for (;;) {
        due += kBlinkTick;
        co_await WaitUntil(due);
        if (PlayerGameModel == 1 || PlayerGameModel == 3) {
            color = color == "white" ? "red" : "white";
            SetClockText("<color=" + color + ">" + ClockText(gameCountDown_) + "</color>");
        }
    }
}

// --- the player's actions -------------------------------------------------------------------------

void GameController::MainPlayerThrow() {
    // Counts each request, also those that end below without a throw.
    ++mainPlayerThrowRequests;
    // On the tower the shot belongs to the tower controller; the hand bullets and the throw
    // counters are not touched here.
    if (FireType == 2) {
        if (TowerController* tower = towerController.Get()) tower->MainPlayerFire();
        return;
    }
    if (FireType != 1 || !player) return;
    Body* body = PlayerBody();
    if (!body || body->bulletCount() < 1) {
        // With no bullet left nothing is thrown; the bullet panel blinks instead.
        if (UIController* ui = Hud()) ui->StartBulletPanelBlink();
        return;
    }
    body->ThrowCatch();
    if (AudioController* audio = AudioController::instance.Get()) {
        engine::Object* at = body->ragdoll ? &body->ragdoll->object() : &body->object();
        audio->PlayAudioAtGameScene(kSoundThrow, at);
    }
    // Only a real throw gets this far. It is counted twice on purpose: in the lasting statistics
    // and in this match's own counters, which go into the result.
    AddStatistic("throwandfirecount", 1);
    ++roundPlayerDataInfo.bestthrowandfirecount;
}

void GameController::UserStageProp() {
    ++stagePropRequests;
    engine::Object* prop = stageProp.Get();
    if (prop) prop->SetActive(true);
    Body* first = Body::all.empty() ? nullptr : Body::all.front().Get();
    if (first) closeItemCollider(*first, true);
    // At 3 the hand key in DebugKeys no longer switches between 1 and 2.
    playerHandStatus = 3;
    // The raised speed lasts until something resets it; at the end of the match StopBodyWalk does.
    if (first) first->setSpeedAddition(2.0f);
    if (prop) {
        if (auto* collider = prop->GetComponent<engine::Collider>()) collider->SetEnabled(true);
        if (auto* controller = prop->GetComponent<StagePropController>()) {
            controller->useStageProp = true;
            controller->isUsePropBool = true;
        }
    }
    Logic::takeOnHandsProps();
}

// `isOpen` is passed on as the ignore flag, so true lets the body pass through the stage item.
// Without an item there is nothing to do.
void GameController::closeItemCollider(Body& body, bool isOpen) {
    engine::Object* item = stage.Get();
    if (!item) return;
    engine::Physics::IgnoreCollisionBetween(body.object(), *item, isOpen);
    // The ragdoll's segments belong to the body wherever the ragdoll hangs.
    if (Ragdoll* ragdoll = body.ragdoll.Get(); ragdoll && !ragdoll->transform().IsChildOf(body.transform()))
        engine::Physics::IgnoreCollisionBetween(ragdoll->object(), *item, isOpen);
}

// The two cameras take turns: the second one renders in the PlayerTower state, the player's own in
// all others. It reads the current state, so it has to be called after a change.
void GameController::initCamera() {
    if (engine::Camera* own = humanCamera.Get()) own->SetEnabled(gameState() != RoundState::PlayerTower);
    if (engine::Object* second = playerCamera.Get())
        if (auto* camera = second->GetComponent<engine::Camera>())
            camera->SetEnabled(gameState() == RoundState::PlayerTower);
}

// Pauses are counted, so with two open the first resume leaves the time at 0 and the second sets
// it to 1. A resume without a pause leaves the count at 0.
void GameController::isGamePause(bool boo) {
    if (boo) {
        ++pauseCount_;
    } else if (pauseCount_ > 0) {
        --pauseCount_;
    }
    engine::Time::SetTimeScale(pauseCount_ > 0 ? 0.0f : 1.0f);
}

// --- end of the match -----------------------------------------------------------------------------

void GameController::GameOver(int result) {
    // The first end wins: a second cause in the closing second changes neither the reason nor the
    // frozen clock reading, and schedules no second result.
    if (gameState() == RoundState::GameOver) return;
    updateGameState(RoundState::GameOver);
    gameOverReason = result;
    // Taken now because the clock keeps running for the second before the result panel opens.
    clockEndReading_ = gameCountDown_;
    Invoke("closeGameRestPanel", 1.0f);
    if (AudioController* audio = AudioController::instance.Get()) audio->EndGameOver();
}

void GameController::closeGameRestPanel() {
    // Runs once per match; a second pass would add the gold to the counters again and record the
    // match twice.
    if (restPanelDone_) return;
    restPanelDone_ = true;
    UIController* ui = Hud();
    if (ui) {
        if (engine::Object* panel = ui->towerBullePanel.Get()) panel->SetActive(false);
        if (engine::Object* panel = ui->buffPanel.Get()) panel->SetActive(false);
        // A gunner at the end stays on the tower, but the results take the screen: the aim panel
        // and its hint go with the other controls.
        if (engine::Object* panel = ui->TowerControlPanel.Get()) panel->SetActive(false);
    }
    // Read while the player's body is still active; StopBodyWalk switches it off further down.
    if (Body* body = PlayerBody()) roundPlayerDataInfo.roundbrushpasscount = body->CheckPassCount();

    const int played = std::max(0, TimePlayed());
    if (StartGame* boot = StartGame::instance.Get()) boot->isShowLifeImage = false;
    roundPlayerDataInfo.livetime = played;
    // The match's result, made once and kept in the context, where the result screen reads it.
    // Everything that counts into the record is in it before it is handed to the lobby side,
    // which records it and saves once: the result screen's payout adds the place gold and the
    // mode's end award to the match's best gold.
    MatchResult& result = context->result;
    result = MatchResult{};
    result.mode = PlayerGameModel;
    if (PlayerScoreController* board = PlayerScoreController::instance.Get()) {
        // SaveRank gives the player's place, and the list is copied after it. Empty entries are
        // left out of the order.
        result.place = board->SaveRank();
        for (const auto& entry : PlayerScoreController::scoreList)
            if (entry) result.order.push_back({entry->pName, entry->score, entry->isPlayer});
    }
    result.timeAlive = played;
    // A place of 0 or less means no ranking for the player, so gold and award keep their defaults.
    // With 100 place gold and an award of 20, `mostgold` grows by 120.
    if (result.place > 0) {
        result.gold = LoadXML::GoldForPlace(result.place);
        result.endAward = GameModel(context->mode()).IsNeedEndAward();
        roundPlayerDataInfo.mostgold += result.gold + result.endAward;
    }
    // The counters are copied after the gold was added, or the record would miss it.
    result.counters = roundPlayerDataInfo;
    // Set before the result panel opens below, since that screen reads the result from the
    // context.
    context->resultReady = true;
    Recorder().RecordEnd(result);

    if (TowerController* tower = towerController.Get()) tower->StopCountDown();
    StopCoroutine("GameTimer");
    StopCoroutine("ChangeTextColorTimer");
    StopBodyWalk();
    // After GameOver() this changes nothing, as the round is already closed; it counts only when
    // this method is reached another way.
    updateGameState(RoundState::GameOver);
    if (SceneDownController* floors = sceneDownController.Get()) floors->CloseScenDown();

    engine::Object* hud = canvas.Get();
    UIController* canvasUi = hud ? hud->GetComponent<UIController>() : nullptr;
    // The canvas's own controller is preferred, with the registered HUD as the fallback.
    if (!canvasUi) canvasUi = ui;
    if (canvasUi) {
        canvasUi->closeTouchPanel();
        canvasUi->closeGamePanel();
        // Opened last, when the result is complete and the game controls are closed.
        canvasUi->openGameRestPanel(1);
    }
}

MatchRecorder& GameController::Recorder() const { return context->recorder(); }

// Switches off both cameras, then clears the body's direction, speed bonus and turning before it
// is deactivated, so no leftover movement stays in it. The bots are stopped even when the player
// has no body.
void GameController::StopBodyWalk() {
    if (engine::Object* second = playerCamera.Get()) second->SetActive(false);
    if (engine::Camera* own = humanCamera.Get()) own->object().SetActive(false);
    if (Body* body = PlayerBody()) {
        body->targetDirection = engine::Vector3(0.0f);
        body->resetSpeedAddition();
        body->state = Body::RoleState::Idle;
        if (BodyController* controls = body->controls.Get()) controls->targetYawAngle = 0.0f;
        body->object().SetActive(false);
    }
    bots->StopWalk();
}

// --- tip panels and scene returns -----------------------------------------------------------------

void GameController::SetRoleCamerasEnabled(bool enabled) {
    engine::Object* p = player.Get();
    if (!p) return;
    // Inactive children are included, so a camera on a hidden object is also switched.
    for (RoleCameraController* camera : p->GetComponentsInChildren<RoleCameraController>(true)) camera->SetEnabled(enabled);
}

void GameController::HidePanel(engine::Object* panel) {
    // Without a panel the role cameras are left as they are.
    if (!panel) return;
    SetRoleCamerasEnabled(true);
    panel->SetActive(false);
}

void GameController::onCancelConfirm() {
    HidePanel(cancelTipPanel.Get());
    engine::SceneManager::LoadScene(names::kLoadingIndex);
}

void GameController::onReloadConfirm() {
    HidePanel(reloadTipPanel.Get());
    // `sceneIndex` is static and survives the scene change, so the same stage can be loaded again.
    engine::SceneManager::LoadScene(sceneIndex);
}

void GameController::onCancelUnConfirm() { HidePanel(cancelTipPanel.Get()); }
void GameController::onReloadUnConfirm() { HidePanel(reloadTipPanel.Get()); }
void GameController::reloadCurrentScene() { engine::SceneManager::LoadScene(sceneIndex); }

#ifndef NDEBUG
void GameController::DebugKeys() {
    using engine::Input;
    using engine::KeyCode;
    // Shows one tip panel in place of the other and turns the role cameras off; HidePanel turns
    // them back on.
    auto showTip = [this](engine::Object* show, engine::Object* hide) {
        if (hide) hide->SetActive(false);
        if (!show) return;
        SetRoleCamerasEnabled(false);
        show->SetActive(true);
    };
    // A panel shown pauses the match, hidden resumes it.
    auto togglePaused = [this](engine::Object* panel) {
        if (!panel) return;
        // The panel's own active flag decides the direction, so each press pairs one pause with
        // one resume in isGamePause's count.
        const bool show = !panel->activeSelf();
        panel->SetActive(show);
        isGamePause(show);
    };
    // Q and E also grab with the hands and the others sit beside the movement keys, so the
    // debug keys act only while a Control key is held.
    if (!Input::GetKey(KeyCode::LeftControl) && !Input::GetKey(KeyCode::RightControl)) return;
    Body* body = PlayerBody();
    // The keys form one else-if chain, so at most one action runs per frame and the earlier key
    // wins.
    if (Input::GetKeyDown(KeyCode::Q)) {
        showTip(cancelTipPanel.Get(), reloadTipPanel.Get());
    } else if (Input::GetKeyDown(KeyCode::R)) {
        showTip(reloadTipPanel.Get(), cancelTipPanel.Get());
    } else if (Input::GetKeyDown(KeyCode::Z)) {
        if (body) body->isInvincible = !body->isInvincible;
        if (UIController* ui = Hud()) ui->ShowWhiteScreen(3.0f);
    } else if (Input::GetKeyDown(KeyCode::E) && playerHandStatus < 3) {
        playerHandStatus = playerHandStatus == 1 ? 2 : 1;
        Logic::HandsExtend();
    } else if (Input::GetKeyDown(KeyCode::G)) {
        engine::Object* p = player.Get();
        engine::Transform* first = p && p->transform().childCount() > 0 ? p->transform().GetChild(0) : nullptr;
        if (RoleCameraController* camera = first ? first->object().GetComponent<RoleCameraController>() : nullptr)
            camera->StartCoroutine(camera->Shake(0.15f, 0.4f));
    } else if (Input::GetKeyDown(KeyCode::P)) {
        if (body) body->setIsLayDownAnimation(true);
    } else if (Input::GetKeyDown(KeyCode::B)) {
        togglePaused(reloadTipPanel.Get());
    } else if (Input::GetKeyDown(KeyCode::C)) {
        togglePaused(audioCtrlPanel.Get());
    }
}
#endif

void GameController::randomBallFactoryRun() {
    // Droppers that no longer exist are skipped.
    for (const auto& dropper : randomFactoryList)
        if (RandomBallFactory* f = dropper.Get()) f->runBalls();
}

}  // namespace tumble
