#pragma once
// Every scene name, object name, tag and layer that game code looks up, in one place, so the
// scene builders and the code that finds their objects cannot drift apart.

namespace tumble::names {

// Scenes by build index; the named ones are loaded by name only.
inline constexpr int kLoadingIndex = 0;
inline constexpr int kMenuIndex = 1;
inline constexpr int kStage1Index = 2;
inline constexpr int kStage2Index = 3;
inline constexpr int kTrainingIndex = 4;
inline constexpr int kSlotMachineIndex = 5;
inline constexpr int kHuman1Index = 6;
inline constexpr int kMainIndex = 7;

inline constexpr const char* kLoadingScene = "Loading";
inline constexpr const char* kMenuScene = "Menu";
inline constexpr const char* kStage1Scene = "Stage1";
inline constexpr const char* kStage2Scene = "Stage2";
inline constexpr const char* kTrainingScene = "Training";
inline constexpr const char* kSlotMachineScene = "SlotMachine";
inline constexpr const char* kHuman1Scene = "Human1";
inline constexpr const char* kMainScene = "main";

// Objects of the boot scene.
inline constexpr const char* kCanvas = "Canvas";
inline constexpr const char* kCanvasPanel = "Canvas/Panel";
inline constexpr const char* kConfigReaders = "ConfigReaders";
inline constexpr const char* kGameServices = "GameServices";
inline constexpr const char* kLoginStartView = "LoginStartView";
inline constexpr const char* kLoadingPercentText = "loadingtext";  ///< children of "Canvas/Panel"
inline constexpr const char* kLoadingDotsText = "loltxt";
inline constexpr const char* kLoadingTipsText = "TipsText";

// Objects of the menu.
inline constexpr const char* kScrollView = "Scroll View";             ///< carries the mode chooser
inline constexpr const char* kModeSpritePrefix = "ui/s";              ///< followed by the mode number
inline constexpr const char* kStayHolder = "StayController";          ///< the menu music's holder; "autoStay" is its child
inline constexpr const char* kChooseGameModePanel = "ChooseGameModePanel";
inline constexpr const char* kChooseGameModeClose = "CloseButton";  ///< on the mode chooser: closes it
inline constexpr const char* kChosseGameModeButton = "ChosseGameModeButton";
inline constexpr const char* kQuitePanel = "QuitePanel";
inline constexpr const char* kNameField = "NameField";
inline constexpr const char* kMenuStartButton = "StartButton";
inline constexpr const char* kLobbyTip = "LobbyTip";                  ///< the lobby's tip line
inline constexpr const char* kLobbyAdCover = "AdLoadPanel";           ///< the lobby's ad-loading cover, first child its card

// Objects the localisation and audio layers look up in every scene.
inline constexpr const char* kMainCamera = "Main Camera";
inline constexpr const char* kPCamera = "PCamera";
inline constexpr const char* kAutoStay = "autoStay";

// Physics layers. 0 and 9 to 12 are the walkable scenery the step-up rays test (mask 7681),
// 25 the tower base (added for the tower's model copy), 27 see-through scenery.
inline constexpr int kLayerDefault = 0;
inline constexpr int kLayerIgnoreLadder = 9;  ///< walkable ground the downward probes look for
inline constexpr int kLayerGround = 10;
inline constexpr int kLayerPlayer1 = 13;      ///< ragdoll segments of every character
inline constexpr int kLayerBall1 = 14;        ///< every character's rolling ball
inline constexpr int kStepUpLayers = 7681;     ///< layers 0, 9, 10, 11, 12
inline constexpr int kStepUpLayersTower = 33562113;  ///< the same plus 25
/// The layers the hands' target search looks at: the same walkable and climbable scenery (a
/// "Target"-tagged grab point stands on one of them, usually the default layer). Bodies and
/// balls are not aimed at; a hand grabs them by touch.
inline constexpr int kGrabLayers = kStepUpLayers;

// Layers of the balls and what they meet. A held or fresh thrown ball is on "CanCatch" (a body
// touching it is no hit) and moves to "ball" once armed; cannon balls are "ball" from the shot.
// "Water" carries the bots' aim-line dots, "Battery" the tower's battery the balls bounce off.
// They sit outside 0 and 9 to 12, so no step-up ray or ground probe ever meets a ball.
inline constexpr int kLayerWater = 4;
inline constexpr int kLayerBall = 15;
inline constexpr int kLayerCanCatch = 16;
inline constexpr int kLayerBattery = 17;
/// The landing guard under a dropping body: met by bodies only, never by a probe or a ball.
inline constexpr int kLayerGuard = 18;

// Objects of the stage scenes.
// Map roots, one per map number; each holds a whole floor, and only the chosen one is active.
inline constexpr const char* kMapRootPrefix = "map";  ///< followed by 1 to 3
inline constexpr const char* kMap1 = "map1";
inline constexpr const char* kMap2 = "map2";
inline constexpr const char* kMap3 = "map3";
/// Every floor piece of ring n is named this prefix followed by n (the centre disc is ring 1 and
/// is the gear stage; rings 2 to 8 are the trap rings, 10 to 12 fall at the floor-fall second).
inline constexpr const char* kFloorPrefix = "floor";
inline constexpr const char* kGearStage = "floor1";       ///< under each map root; child 0 holds the tiles
inline constexpr const char* kGearTiles = "gearTiles";    ///< the nine candidate gear tiles, hidden
inline constexpr const char* kGearTilePrefix = "gearTile";  ///< followed by 0 to 8
inline constexpr const char* kWaterList = "waterList";    ///< under map 2: four water-pipe drop points
inline constexpr const char* kRingList = "ringList";      ///< under map 2: four warning rings, hidden
inline constexpr const char* kMapCenter = "mapcenter";
inline constexpr const char* kPlayArea = "ground";        ///< the play area the floor fall shrinks
inline constexpr const char* kPrefabTemplatesObject = "PrefabTemplates";  ///< fills the template look-ups
inline constexpr const char* kTowerGearObject = "towerGear";  ///< the tower pad, a last child of the pad places
inline constexpr const char* kTowerGearSlider = "towerSlider";  ///< the pad's fill slider
inline constexpr const char* kPlayerBorn = "PlayerBorn";  ///< the body spawn areas' controller
inline constexpr const char* kBornPositionController = "BornPositionController";  ///< box and item areas
inline constexpr const char* kSpawnAreaPrefix = "bornPlane";  ///< followed by the area's number
inline constexpr const char* kReadyStagePosition = "readyStagePostion";
inline constexpr const char* kTagReadyStage = "readyStage";
inline constexpr const char* kStageCameraMark = "CarmerStagePostion";  ///< two view-point children
inline constexpr const char* kCameraEndPose = "cameraPos1";   ///< the second camera's end-of-match pose
inline constexpr const char* kCameraOpenPose = "cameraPos2";  ///< its opening-view pose
inline constexpr const char* kSunLight = "Directional Light";
inline constexpr const char* kStageProp = "StageProperty";  ///< the bomb, hidden until used
inline constexpr const char* kTagStageProp = "stageProp";
inline constexpr const char* kTowerRoot = "towerRoot";  ///< active only when the mode has a tower
inline constexpr const char* kTower = "Tower";
inline constexpr const char* kTowerCannonParent = "cannonparent";
inline constexpr const char* kTowerCamera = "TowerCamera";
inline constexpr const char* kHighTowerCamera = "HighTowerCamera";
inline constexpr const char* kTowerPlayerPos = "playerpos";
inline constexpr const char* kTowerModelPos = "modelPos";
inline constexpr const char* kTowerPadPoints = "towerPads";     ///< under the tower root: where the pad may lie
inline constexpr const char* kTowerPadPointPrefix = "towerPad";  ///< followed by 1 to 4
inline constexpr const char* kBrickPrefix = "brick";  ///< followed by the brick's number; tagged "brick"
inline constexpr const char* kGameControllerObject = "GameController";
inline constexpr const char* kStartGameObject = "StartGame";
inline constexpr const char* kCatchManagerObject = "CatchManager";
inline constexpr const char* kStageReaders = "StageReaders";  ///< the tables a stage reads itself
inline constexpr const char* kSea = "Sea";                    ///< the water far below the stage
inline constexpr const char* kSky = "Sky";                    ///< the dome around everything
/// The layer of the under-plate below the stage: the bots' ground ray (20 m down) looks for it
/// to tell whether they are still over the arena, and the tower base stands on it.
inline constexpr int kLayerTowerBase = 25;
inline constexpr int kLayerProjector = 11;    ///< the tower's aim marker, hidden from the player's camera
inline constexpr int kLayerSeeThrough = 27;   ///< scenery the role camera fades when it hides the player
inline constexpr const char* kStageBase = "StageBase";

// Contact tags.
inline constexpr const char* kTagGround = "Ground";
inline constexpr const char* kTagEffectPos = "effectpos";
inline constexpr const char* kTagTowerGear = "towergear";
inline constexpr const char* kTagNoGrab = "NoGrab";
inline constexpr const char* kTagItem = "item";
inline constexpr const char* kTagTarget = "Target";
inline constexpr const char* kTagCanCatch = "CanCatch";  ///< a ball that does not hit (held, or just thrown)
inline constexpr const char* kTagBall = "ball";          ///< an armed ball: a contact with a body is a hit
inline constexpr const char* kTagBrick = "brick";
inline constexpr const char* kTagMagicBox = "magicbox";

// Objects of the ball templates ("Prefabs/NewBall/BallImage" + the ball number).
inline constexpr const char* kBallTemplatePrefix = "Prefabs/NewBall/BallImage";
inline constexpr const char* kBallTemplateFolder = "Prefabs/NewBall/";  ///< followed by the item's icon
inline constexpr const char* kBallAimStart = "AimStart";                ///< first child: where the aim line begins
inline constexpr const char* kBallTrail = "Trail";                      ///< hidden until the throw
// The landing effects of thrown and cannon balls: one short burst each, gone when it settles.
inline constexpr const char* kBallSmokeTemplate = "Prefabs/particles/ballsmoke";
inline constexpr const char* kBallStarTemplate = "Prefabs/particles/ballStar";
inline constexpr const char* kBallDustTemplate = "Prefabs/particles/ballDust";
// The magic box: a root with the opening animator and its watcher, a body "Box" under it and,
// two levels below the root, the touchable part "bone" carrying the box's record.
inline constexpr const char* kMagicBoxTemplate = "Prefabs/newscene/magicbox";
inline constexpr const char* kMagicBoxBody = "Box";
inline constexpr const char* kMagicBoxTouch = "bone";
inline constexpr const char* kMagicBoxLid = "Lid";
inline constexpr const char* kMagicBoxAnimation = "animation";  ///< int parameter: 0 closed, 1 opening
inline constexpr const char* kMagicBoxClosedState = "idle";
inline constexpr const char* kMagicBoxOpenState = "atk01";
// The aim marker on the ground where a held ball would land, and its material.
inline constexpr const char* kAimMarkerTemplate = "Prefabs/newscene/Quad";
inline constexpr const char* kAimMarkerMaterial = "Materials/BlueAlign";
inline constexpr const char* kBotAimMarkerMaterial = "Materials/RedAlign";
// The coins that fly from a hit bot to the coin counter: children "coin0".. of the root.
inline constexpr const char* kImageGoldTemplate = "pre/ImageGold";
inline constexpr int kImageGoldCoins = 10;
// What the hit rules look up by name: the player's role object and the stage's bomb prop.
inline constexpr const char* kPlayerRoleObject = "Player(Clone)";
inline constexpr const char* kStageProperty = "StageProperty";
// Contact tags of the hit rules besides the balls' and the boxes'.
inline constexpr const char* kTagCoin = "coin";
inline constexpr const char* kTagGuard = "guard";
inline constexpr const char* kGuardTemplate = "Prefabs/guard";  ///< the landing guard of every character
inline constexpr const char* kTagWaterPipe = "waterpipe";

// Objects of the character templates.
inline constexpr const char* kRagdollTemplate = "Prefabs/Ragdoll";
inline constexpr const char* kBallObject = "Ball";
inline constexpr const char* kMainTemplate = "Prefabs/Main";
inline constexpr const char* kRigPlanes = "RigPlanes";
inline constexpr const char* kGameCameraTemplate = "Prefabs/GameCamera";
inline constexpr const char* kHumanDefaultBodyTemplate = "Prefabs/HumanDefaultBody";
inline constexpr const char* kHumanHardHatTemplate = "Prefabs/HumanHardHat";
inline constexpr const char* kPlayerTemplate = "Prefabs/Player";
inline constexpr const char* kAIPlayerTemplate = "Prefabs/AIPlayer";
inline constexpr const char* kAIBodyTemplatePrefix = "Prefabs/AIBody";  ///< followed by 1 to 4
inline constexpr const char* kPlayerBloodTemplate = "Prefabs/playerblood/lifeBg";  ///< one life pip
inline constexpr const char* kLineBallTemplate = "Prefabs/LineBall";  ///< one dot of an aim line
inline constexpr const char* kFlagMaterialPrefix = "Flags/Materials/flag";  ///< followed by the flag number
inline constexpr const char* kSkinTexturePrefix = "ShopMode/";               ///< followed by the item's icon
inline constexpr const char* kCameraControllerObject = "CameraController";
/// The player's name until one is typed: the lobby's name field shows it as its placeholder.
inline constexpr const char* kDefaultPlayerName = "玩家";
/// The player's line to the cannon tower, under the player's root.
inline constexpr const char* kLineRenderObject = "LineRender";

// Objects of the touch controls.
inline constexpr const char* kTouchPanel = "TouchPanel";
inline constexpr const char* kFingerTouch = "FingerTouch";
inline constexpr const char* kHandsButton = "HandsButton";
inline constexpr const char* kJumpButton = "JumpButton";
inline constexpr const char* kStagePropButton = "StagePropButton";

// Objects of the match HUD.
inline constexpr const char* kGamePanel = "gamePanel";  ///< shown while the match is played
inline constexpr const char* kScoreBoard = "ScoreBoard";          ///< the score list's keeper, always active
inline constexpr const char* kBoardRows = "BoardRows";            ///< the board rows, under gamePanel
inline constexpr const char* kLifeText = "life/num";              ///< the player's lives, under gamePanel
inline constexpr const char* kGameTime = "gameTime";              ///< the match clock text, under gamePanel
inline constexpr const char* kReadyText = "readyText";            ///< the ready count-down's big text
inline constexpr const char* kCountDownCartoon = "countDownCartoon";  ///< the animated count, its text "Text"
inline constexpr const char* kBeginPanel = "beginPanel";
inline constexpr const char* kBeginInputField = "beginPanel/InputField";  ///< the typed player name
inline constexpr const char* kInputField = "InputField";
inline constexpr const char* kBeginButton = "BeginButton";
inline constexpr const char* kGearPanel = "GearPanel";
inline constexpr const char* kTowerControlPanel = "TowerControlPanel";
inline constexpr const char* kTowerKeysHint = "KeysHint";            ///< under TowerControlPanel: the desktop aim and fire keys
inline constexpr const char* kBullePanel = "bullePanel";          ///< the ball pips
inline constexpr const char* kTowerBullePanel = "towerBullePanel";
inline constexpr const char* kBuffPanel = "buffPanel";
inline constexpr const char* kConPanel = "conPanel";              ///< the coin counter
inline constexpr const char* kCoin = "coin";                      ///< its icon; the coins fly to its first child
inline constexpr const char* kCoinTarget = "CoinTarget";
inline constexpr const char* kCoinText = "CoinText";
inline constexpr const char* kTipPanel = "tipPanel";              ///< the tip line
inline constexpr const char* kTipText = "tipText";                ///< the mode's start tip
inline constexpr const char* kHitTipPanel = "HitTipPanel";        ///< the kill feed
inline constexpr const char* kHitDownTipPanel = "HitDownTipPanel";
inline constexpr const char* kHitDownImage = "Image";
inline constexpr const char* kWho1 = "who1";
inline constexpr const char* kWho2 = "who2";
inline constexpr const char* kWhitePanel = "whitePanel";
inline constexpr const char* kNewPlayModelPlane = "newPlayModelPlane";  ///< children Mode1..Mode4, then the close button
inline constexpr const char* kModeIntroPrefix = "Mode";
inline constexpr const char* kModeIntroTip = "Tip";  ///< under a mode card: what the mode asks of the player
inline constexpr const char* kCloseButton = "CloseButton";
inline constexpr const char* kMusicBtn = "musicBtn";
inline constexpr const char* kMusicView = "musicView";
inline constexpr const char* kDataPanel = "datapanel";
inline constexpr const char* kDataButton = "DataButton";
inline constexpr const char* kDebugLog = "debugLog";
inline constexpr const char* kArrowPanel = "ArrowPanel";
inline constexpr const char* kCancelTipPanel = "cancelTipPanel";
inline constexpr const char* kReloadTipPanel = "reloadTipPanel";
inline constexpr const char* kAudioCtrlPanel = "audioCtrlPanel";
inline constexpr const char* kConfirmButton = "ConfirmButton";
inline constexpr const char* kUnConfirmButton = "UnConfirmButton";
inline constexpr const char* kGameRestPanel = "gameRestPanel";    ///< the interim result, texts under "Panel"
inline constexpr const char* kRestPanel = "Panel";
inline constexpr const char* kText1 = "Text1";
inline constexpr const char* kText2 = "Text2";
inline constexpr const char* kText3 = "Text3";
inline constexpr const char* kEndAwardLine = "EndAward";  ///< the mode's end award, on both result panels
inline constexpr const char* kEndPanel = "endPanel";              ///< the result screen
inline constexpr const char* kPlayerInfoPanelPrefix = "PlayerInfoPanel";  ///< followed by the place 1 to 5
inline constexpr const char* kRowName = "Name";
inline constexpr const char* kRowKill = "Kill";
inline constexpr const char* kRowGold = "Gold";
inline constexpr const char* kRowBg = "PlayerBg";
inline constexpr const char* kWin = "Win";
inline constexpr const char* kHighButton = "HighButton";          ///< the boosted claim
inline constexpr const char* kNormalButton = "NormalButton";      ///< the normal claim
inline constexpr const char* kNormalPays = "NormalPays";          ///< over the normal claim: what it pays
inline constexpr const char* kHighPays = "HighPays";              ///< over the boosted claim: what it pays
inline constexpr const char* kAdPanel = "AdPanel";                ///< the ad-loading cover, first child its card
inline constexpr const char* kEndGameCarmer = "EndGameCarmer";    ///< the result screen's camera, beside the canvas
// Templates of the match HUD.
inline constexpr const char* kBulletBgTemplate = "Prefabs/BulletBg";    ///< one ball slot
inline constexpr const char* kHitTipTemplate = "Prefabs/HitTip";        ///< one kill-feed line
inline constexpr const char* kMoveUpTextTemplate = "pre/MoveUpText";    ///< the floating gain
inline constexpr const char* kGoldBurstTemplate = "pre/GoldSystemMC";   ///< the claim's coin burst
inline constexpr const char* kBulletIconSprite = "ui/bulleticon";
inline constexpr const char* kBulletBoxSprite = "ui/bulletbox";

// Objects the match controller looks up.
inline constexpr const char* kGetDownObject = "getdown";        ///< hidden when the ready count-down starts
inline constexpr const char* kFingerPanelObject = "fingerPanel";  ///< hidden when the ready count-down starts
/// A map root's gear stage: its child "gear" + the map number (1 to 3); the stage's first child
/// holds the nine gear tiles.
inline constexpr const char* kGearStagePrefix = "gear";
inline constexpr const char* kBronPoint = "bronPoint";             ///< the player's respawn point
inline constexpr const char* kMapCenter1 = "mapcenter1";           ///< training: where bodies drop in
inline constexpr const char* kMapCenter2 = "mapcenter2";           ///< training: where boxes appear

// Bots: roster.
inline constexpr const char* kAIStartGameObject = "AIStartGame";  ///< the stage's bot names and spawn points
inline constexpr const char* kAIBronPointPrefix = "aiBronPoint";  ///< followed by 1 to 4
inline constexpr const char* kTowerCopyPrefix = "ai";            ///< followed by the copy's running number
inline constexpr const char* kBotFirstChild = "AIHead";           ///< the bot template's first child, dropped by the tower copy

// Bots: body.
inline constexpr const char* kGamePanelGearSlider = "Slider";  ///< the gear tile's progress bar on the game panel

// training.
inline constexpr const char* kTrainingFloor = "TrainingFloor";
inline constexpr const char* kTrainingDummy = "AiCoiller";          ///< the practice dummy
inline constexpr const char* kTrainingHelpPanel = "helpPanel";      ///< the instruction panel
inline constexpr const char* kTrainingFingerPanel = "FingerTouchPanel";  ///< the swipe hint
inline constexpr const char* kTrainingBulletPanel = "BulletGamePanel";   ///< the throw hint and its mark
inline constexpr const char* kTrainingEndPanel = "EndPanel";        ///< the leave button
// Settings.
inline constexpr const char* kMenuPanel = "MenuPanel";          ///< the menu's sliding panel
inline constexpr const char* kSettingButton = "settingBtn";     ///< on the menu panel: opens the settings
inline constexpr const char* kMissonButton = "missonBtn";       ///< on the menu panel: opens the missions
inline constexpr const char* kMenuSettingsScene = "MenuSettings";  ///< the menu with its settings open
inline constexpr int kMenuSettingsIndex = 103;

// Buffs: the HUD's buff column (kBuffPanel) holds one chip per buff, kBuffChip + 1, 2, ...; a
// chip holds the three below.
inline constexpr const char* kBuffChip = "buffChip";
inline constexpr const char* kBuffIcon = "showIcon";                ///< the buff's icon
inline constexpr const char* kBuffValue = "showValue";              ///< under the icon: count or time left
inline constexpr const char* kBuffDes = "showDes";                  ///< under the icon: what the buff does
inline constexpr const char* kBuffValuePath = "showIcon/showValue";
inline constexpr const char* kBuffDesPath = "showIcon/showDes";

// Screen-edge arrows and the tower-mode brain.
inline constexpr const char* kBotArrowPrefix = "arrow";         ///< followed by 1 to 4: a bot's arrow
inline constexpr const char* kBotArrowIconPrefix = "icon";      ///< followed by 1 to 4: the icon beside it
inline constexpr const char* kTowerArrow = "towerarrow";
inline constexpr const char* kTowerIcon = "towericon";
inline constexpr const char* kTowerHoldIcon = "holdicon";       ///< under the tower icon: a bot gunner's face
inline constexpr const char* kBlueArrowSprite = "ui/bluearrow";
inline constexpr const char* kRedArrowSprite = "ui/redarrow";
// The pictures the image table names, under each language's picture folder.
inline constexpr const char* kHitFeedDownPicture = "hit_feed_down";      ///< a hit feed line: knocked down
inline constexpr const char* kHitFeedOutPicture = "hit_feed_out";        ///< a hit feed line: eliminated
inline constexpr const char* kResultWinPicture = "result_win";           ///< the result screen's title
inline constexpr const char* kResultClaimX4Picture = "result_claim_x4";  ///< the fourfold claim button
inline constexpr const char* kPlaceIconSpritePrefix = "ui/place";  ///< followed by 1 to 5: a board row's place badge
inline constexpr const char* kCoinSprite = "ui/coin";                ///< a gold coin, beside every gold count
inline constexpr const char* kMedalPictureFolder = "MadelPic/";     ///< the medals' pictures, by the medal table's names
inline constexpr const char* kEarthSprite = "ui/earth";              ///< the lobby's globe
inline constexpr const char* kInUseSprite = "ui/inuse";              ///< a shop tile's look in use
inline constexpr const char* kDotSprite = "ui/dot";                  ///< a badge's round dot, tinted by the badge
inline constexpr const char* kFingerSprite = "ui/finger";            ///< the training's swipe hint: a pointing hand
inline constexpr const char* kRankFirstPicture = "ui/rank/rank5";    ///< the rank list's first three places
inline constexpr const char* kRankSecondPicture = "ui/rank/rank7";
inline constexpr const char* kRankThirdPicture = "ui/rank/rank6";
inline constexpr const char* kBlueTowerTipSprite = "ui/bluetowertip";
inline constexpr const char* kRedTowerTipSprite = "ui/redtowertip";
inline constexpr const char* kBotFaceAtlas = "ui/AIArrow/aiarrow";  ///< sprites "arrowicon" + skin + 1
inline constexpr const char* kBotFaceSpritePrefix = "arrowicon";
inline constexpr const char* kCannonBatteryPao = "BatteryPao";  ///< the cannon the bots throw at

// Fall road, stage props and stage gears.
inline constexpr const char* kFallRoadParent = "staticscene_1";  ///< its children tagged "effectpos" carry the gear
inline constexpr const char* kFallGear = "gear";                 ///< the fall-road gear
inline constexpr const char* kFallGearVisual = "gearVisual";     ///< the gear's turning wheel
inline constexpr const char* kFallGearProgress = "ProgressPanel";  ///< the gear panel's fill display
inline constexpr const char* kProgressBar = "ProgressBar";       ///< a fill display's bar
/// The road table: eight rows of piece names in list order (unused slots empty).
inline constexpr const char* kFallRoad[8][4] = {
    {"-Object004", "-Object003", "-Object005", "-Object006"},
    {"-Object007", "-Object008", "-Object009", nullptr},
    {"-Object011", "-Object010", "-Object012", "-Object013"},
    {"-Object015", "-Object014", "-Object016", "-Object017"},
    {"-Object018", "-Object019", "-Object020", nullptr},
    {"-Object022", "-Object021", "-Object023", "-Object024"},
    {"-Object025", "-Object026", "-Object027", nullptr},
    {"-Object028", "-Object029", "-Object030", nullptr},
};
inline constexpr const char* kFallRoadScene = "fallroad";  ///< the fall-road stage
inline constexpr int kFallRoadIndex = 104;
inline constexpr const char* kBoomTemplate = "pre/BOOM";    ///< the bomb's explosion
inline constexpr const char* kPushGear = "PushGear";        ///< the push gear beside the tower pads
inline constexpr const char* kPushGearBox = "pzt2";         ///< its pushing block
inline constexpr const char* kSceneFallBox = "Object025";   ///< the older gear's falling block
inline constexpr const char* kScenePushBox = "Box055";      ///< the older gear's pushing block
inline constexpr const char* kNewSceneFallBox = "pzt1";
inline constexpr const char* kNewScenePushBox = "pzt2";

// Menu preview and player name.
inline constexpr const char* kMenuPreview = "MainPlayAndStage";  ///< the preview's root, holding its controller
inline constexpr const char* kPlayModeObject = "playmode";        ///< the skin model
inline constexpr const char* kStageModeObject = "stagemode";      ///< the ball stand
inline constexpr const char* kPreviewCamera = "PreviewCamera";
inline constexpr const char* kMainSceneController = "MainSceneController";  ///< the menu's bookkeeping
inline constexpr const char* kDataPanelButton = "DataButton";     ///< opens and closes the overlay
inline constexpr const char* kMedalField = "MedalField";          ///< on the overlay: sets the medal level

// Pick-up items and their effects.
inline constexpr const char* kSpeedItemTemplate = "Prefabs/speeditem2";
inline constexpr const char* kSpringTemplate = "Prefabs/spring";
inline constexpr const char* kSlowSpeedTemplate = "Prefabs/slowspeed";
inline constexpr const char* kItemBoomTemplate = "Prefabs/itemboom";
inline constexpr const char* kInvincibleTemplate = "Prefabs/Invincible";
inline constexpr const char* kImmobilizedTemplate = "Prefabs/immobilized";
inline constexpr const char* kPropFactoryObject = "PropFactory";
inline constexpr const char* kSpringState = "spring";        ///< the spring effect's bounce
inline constexpr const char* kSpringIdleState = "idle";
inline constexpr const char* kSpringAnimation = "animation";  ///< the spring effect's integer

// Debug tools (debug builds only).
inline constexpr const char* kDebugToolsObject = "DebugTools";    ///< the replay recorder and the log switch
inline constexpr const char* kDebugCanvas = "DebugCanvas";        ///< over every other canvas
inline constexpr const char* kDebugFpsLabel = "FPS";
inline constexpr const char* kDebugBallInput = "ballInput";
inline constexpr const char* kDebugTowerInput = "towerInput";
// Training: the swipe hint's animation state and its moving finger.
inline constexpr const char* kSwipeHintAnimation = "newplayerhelp1";
inline constexpr const char* kSwipeHintFinger = "Finger";

// Floor rings, gear tile and floor traps.
inline constexpr const char* kGearSliderTemplate = "Prefabs/newscene/Groundgearslider";  ///< the tile's fill display
inline constexpr const char* kWaterPipeTemplate = "pre/waterpipe";  ///< the pipe map 2's trap drops
inline constexpr const char* kFloorCatcher = "groundDown";          ///< under the stage: hides what falls
inline constexpr const char* kTrapZone = "gearFloorTrigger";        ///< under the trap rings: credits the trap's owner


// The cannon tower: its aim marker, aim areas, placement, pips and battery.
inline constexpr const char* kTowerProjector = "BlobShadowProjector";  ///< the tower's child: the aim marker
inline constexpr const char* kTowerControlAreaPrefix = "ControlArea";   ///< followed by the area number
inline constexpr const char* kTowerAimStart = "initpos";  ///< an aim area's child: the marker's start and height
inline constexpr const char* kTowerAimInner = "pos1t";    ///< an aim area's child on the ring's inner circle
inline constexpr const char* kTowerAimOuter = "pos3t";    ///< an aim area's child on the ring's outer circle
inline constexpr const char* kTowerPositions = "TowerPositions";  ///< the candidate tower points
inline constexpr const char* kTowerRandomArea = "towerRandomArea";  ///< a bot gunner's random aim points
inline constexpr const char* kTowerBattery = "Battery";        ///< the part of the tower balls are thrown at
inline constexpr const char* kTowerLifeTemplate = "Prefabs/towerlife";  ///< one pip over the manned tower
inline constexpr const char* kTowerGearTemplate = "Prefabs/towergear/towergear";              ///< the pad
inline constexpr const char* kTowerGearSliderTemplate = "Prefabs/towergear/towergearslider";  ///< the pad's gauge
inline constexpr const char* kTowerBoomTemplate = "Prefabs/particles/particletowerboom";  ///< a battery hit's flash
inline constexpr const char* kHoldPlayerMaterialPrefix = "ui/Materials/icon";  ///< followed by a bot gunner's skin
inline constexpr const char* kTowerLife = "towerLife";          ///< the pips' row
inline constexpr const char* kTowerEffect = "towerEffect";      ///< the ring round the free tower
inline constexpr const char* kTowerTimeGauge = "NewTowerSlider";  ///< the remaining-time gauge
inline constexpr const char* kTowerTimeText = "SliderTime";       ///< the seconds left
inline constexpr const char* kTowerSmoke = "towerSmoke";
inline constexpr const char* kTowerHoldPlayerIcon = "holdPlayerIcon";
inline constexpr const char* kTowerViewScene = "TowerView";  ///< the tower stage with the player on the tower
inline constexpr int kTowerViewIndex = 105;
inline constexpr const char* kTowerSeeThroughScene = "TowerSeeThrough";  ///< the player behind the tower
inline constexpr int kTowerSeeThroughIndex = 106;

// The lobby hub: balances, shop and size-upgrade buttons and panels.
inline constexpr const char* kLobbyHub = "ShopManager";              ///< the hub's object in the menu
inline constexpr const char* kLobbyStartOrder = "LobbyStart";       ///< runs the lobby's start-up steps in order
inline constexpr const char* kGoldBalance = "MyGold";                ///< the gold pill; its child "Num" the balance
inline constexpr const char* kCandyBalance = "MyCandy";              ///< the candy pill; its child "Num" the balance
inline constexpr const char* kOpenShopButton = "OpenShopButton";
inline constexpr const char* kSizeUpgradeButton = "StageAndBallButton";
inline constexpr const char* kSizeUpgradePanel = "StageAndBallPanel";
inline constexpr const char* kSizeUpgradeBuy = "leftbutton";         ///< on the size panel: buys the next level
inline constexpr const char* kSizeUpgradeClose = "CloseButton";
inline constexpr const char* kModeLock = "Lock";                     ///< a mode entry's lock cover
inline constexpr const char* kMenuSizeUpgradeScene = "MenuSizeUpgrade";  ///< the menu with the size panel open
inline constexpr int kMenuSizeUpgradeIndex = 121;

}  // namespace tumble::names

// The lobby shop: its panel (the tiles find it by this path), tile template and pictures.
namespace tumble::names {
inline constexpr const char* kShopLayout = "Shop";                 ///< the shop panel, under the canvas
inline constexpr const char* kShopLayoutPath = "Canvas/Shop";
inline constexpr const char* kShopTileTemplate = "pre/dress";      ///< one grid tile
inline constexpr const char* kShopIconFolder = "UIPic/";           ///< followed by the item's icon
inline constexpr const char* kShopButton = "OpenShopButton";       ///< the lobby's shop button
inline constexpr const char* kShopChoosePanel = "choosePanel";     ///< confirm: end a trial for a new pick
inline constexpr const char* kShopVideo = "m_vdieo";               ///< the shop's video overlay
inline constexpr const char* kMenuShopScene = "MenuShop";          ///< the menu with its shop open
inline constexpr int kMenuShopIndex = 113;


// Missions: the mission data's object and the lobby's mission panel.
inline constexpr const char* kMissonData = "MissonDataXML";
inline constexpr const char* kMissonView = "MissonView";          ///< the panel, hidden until opened
inline constexpr const char* kMissonDailyButton = "dailyBtn";     ///< the daily tab (its name picks the list)
inline constexpr const char* kMissonAchievementButton = "achievementBtn";
inline constexpr const char* kMissonCloseButton = "closeBtn";
inline constexpr const char* kMissonContent = "Content";          ///< the rows' holder
inline constexpr const char* kMissonConfirmPanel = "confirmPanel";  ///< the ad-box award box
inline constexpr const char* kMissonConfirmButton = "confirmBtn";
inline constexpr const char* kMissonConfirmAmount = "CandyNumTxt";
inline constexpr const char* kMenuMissionsScene = "MenuMissions";  ///< the menu with its mission panel open
inline constexpr int kMenuMissionsIndex = 111;

}  // namespace tumble::names

// Strength: the lobby's meter with its tooltip and purchase panel, the app clock, the day reset.
namespace tumble::names {
inline constexpr const char* kStrengthMeter = "MyStrength";            ///< the meter pill (a button: the tooltip); child "Num" the balance
inline constexpr const char* kStrengthAddButton = "AddStrength";       ///< on the meter: opens the purchase panel
inline constexpr const char* kStrengthTips = "StrengthTips";           ///< the tooltip, hidden until the meter is tapped
inline constexpr const char* kBuyStrengthPanel = "BuyStrengthPanel";   ///< the purchase panel, hidden until opened
inline constexpr const char* kBuyStrengthButton = "BuyButton";         ///< on the purchase panel
inline constexpr const char* kBuyStrengthClose = "CloseButton";        ///< on the purchase panel
inline constexpr const char* kDayReset = "TurnRefrshTimeController";   ///< the lobby's day-reset object
}  // namespace tumble::names

// Gold rewards in the lobby: the award panel, the offline and online gold, the buy-gold exchange.
namespace tumble::names {
inline constexpr const char* kAwardPanel = "AwardPanel";               ///< the lobby's award panel
inline constexpr const char* kOfflineGoldPanel = "officeTimeAwardPanel";  ///< the offline-gold offer
inline constexpr const char* kOfflineGoldClaim = "GetNormolGold";      ///< takes the amount shown
inline constexpr const char* kOfflineGoldBoost = "GetDoubleGold";      ///< the ad for the boosted amount
inline constexpr const char* kOnlineGoldButton = "GoldAwardButton";    ///< fills every 10 s, opens the claim
inline constexpr const char* kOnlineGoldClaimPanel = "GetAwardPanel";  ///< the online-gold claim panel
inline constexpr const char* kOnlineGoldTitle = "offLineAwardTxt";     ///< the claim panel's title
inline constexpr const char* kOnlineGoldClaim = "GetGold";             ///< claims the pot
inline constexpr const char* kOnlineGoldTriple = "GetGoldByAd";        ///< the ad for three times the pot
inline constexpr const char* kOnlineGoldClose = "CloseGetGold";
inline constexpr const char* kBuyGoldButton = "BuyGoldButton";         ///< the "+" beside the gold balance
inline constexpr const char* kBuyGoldPanel = "BuyGoldPanel";           ///< the candy-to-gold exchange
inline constexpr const char* kBuyGoldInput = "InputText";
inline constexpr const char* kBuyGoldAmount = "GoldNumText";
inline constexpr const char* kBuyGoldExchange = "CandyToBuyGold";
inline constexpr const char* kBuyGoldClose = "CloseBuyGold";
}  // namespace tumble::names
namespace tumble::names {
inline constexpr const char* kAppClock = "TimerController";  ///< the lobby's app clocks
}  // namespace tumble::names

// Seven-day sign-in and prize wheel: their panels, the lobby buttons that open them and the
// wheel's effect templates.
namespace tumble::names {
inline constexpr const char* kSevenDaysTimerLog = "SevenDaysTimerLog";
inline constexpr const char* kSevenDaysPanel = "SevenDaysPanel";      ///< hidden until opened
inline constexpr const char* kSevenDaysDays = "AwardPanel";           ///< one child per day
inline constexpr const char* kSevenDaysDoubleButton = "DoubleADButton";
inline constexpr const char* kSevenDaysNormalButton = "NormalButton";
inline constexpr const char* kSevenDaysCloseButton = "CloseSevenDays";
inline constexpr const char* kSevenDaysOpenButton = "SevenDaysButton";  ///< the lobby's sign-in button
inline constexpr const char* kWeekAwardPanel = "TurnWeekAwardPanel";  ///< hidden until opened
inline constexpr const char* kWeekAwardWheel = "awardBg";             ///< six sector children
inline constexpr const char* kWeekAwardResult = "OverTurn";
inline constexpr const char* kWeekAwardSpinButton = "ADawardButton";
inline constexpr const char* kWeekAwardCloseButton = "CloseTurnWeek";
inline constexpr const char* kTurnWeekButton = "TurnWeekButton";      ///< the lobby's wheel button
inline constexpr const char* kGoldSystemMCTemplate = "pre/GoldSystemMC";
inline constexpr const char* kStrengthSystemMCTemplate = "pre/StrenghtSystemMC";
inline constexpr const char* kCandySystemMCTemplate = "pre/CandySystemMC";
inline constexpr const char* kMenuSignInScene = "MenuSignIn";          ///< the menu with its sign-in panel open
inline constexpr int kMenuSignInIndex = 171;
inline constexpr const char* kMenuWheelScene = "MenuWheel";            ///< the menu with its prize wheel open
inline constexpr int kMenuWheelIndex = 172;
}  // namespace tumble::names

// The boot scene's login gate: its canvas, the consent panel and the account login buttons.
namespace tumble::names {
inline constexpr const char* kLoginCanvas = "LoginCanvas";        ///< above the loading panel
inline constexpr int kLoginCanvasOrder = 50;
inline constexpr const char* kConsentCover = "invisibleMC";      ///< the shade under the consent panel
inline constexpr const char* kConsentPanel = "pubsdkPanel";
inline constexpr const char* kConsentToggle = "sToggle";
inline constexpr const char* kConsentEnter = "yEnterBtn";
inline constexpr const char* kGoogleLoginButton = "googleBtn";
inline constexpr const char* kFacebookLoginButton = "facebookBtn";
inline constexpr const char* kGuestLoginButton = "guestBtn";
}  // namespace tumble::names

// Medals: the lobby's medal view, level-award panel and rank list, and the result screen's
// medal preview.
namespace tumble::names {
inline constexpr const char* kMedalView = "MadelLevelView";          ///< the lobby's medal view
inline constexpr const char* kMedalPicture = "madelImage";           ///< child 0 the medal's name
inline constexpr const char* kMedalBar = "madelSliver";
inline constexpr const char* kMedalCredit = "nowCreditText";
inline constexpr const char* kLevelAwardButton = "awardImage";       ///< child 0 its red dot
inline constexpr const char* kLevelAwardPanel = "LevelAwardPanel";   ///< hidden until opened
inline constexpr const char* kLevelAwardContent = "Content";         ///< the row views' holder
inline constexpr const char* kLevelAwardClose = "CloseAward";
inline constexpr const char* kLevelAwardReader = "LoadAwardXML";     ///< the award ladder's object
inline constexpr const char* kRankButton = "RankButton";
inline constexpr const char* kRankPanel = "RankListPanel";           ///< hidden until opened
inline constexpr const char* kRankContent = "Content";               ///< the rival rows' holder
inline constexpr const char* kRankPlayerPanel = "playerPanel";       ///< its child "RankItem" is the player's row
inline constexpr const char* kRankPlayerRow = "RankItem";
inline constexpr const char* kRankClose = "CloseRank";
inline constexpr const char* kResultMedalView = "GameOverMadelLevel";  ///< under the result panel
inline constexpr const char* kResultMedalBurst = "boom";
inline constexpr const char* kMenuLevelAwardsScene = "MenuLevelAwards";  ///< the menu with its level awards open
inline constexpr int kMenuLevelAwardsIndex = 131;
inline constexpr const char* kMenuRankListScene = "MenuRankList";  ///< the menu with its rank list open
inline constexpr int kMenuRankListIndex = 132;
}  // namespace tumble::names

// The pre-match buff draws: the capsule station's scene and objects, the slot machine's objects.
namespace tumble::names {
inline constexpr int kCapsuleStationIndex = 8;
inline constexpr const char* kCapsuleStationScene = "CapsuleStation";
inline constexpr const char* kCapsuleCandyButton = "candybutton_1026";  ///< the super draw, paid in candy or by an ad
inline constexpr const char* kCapsuleGoldButton = "goldbutton_1027";    ///< the normal draw, paid in gold
inline constexpr const char* kCapsulePlayVideo = "playvdieo";           ///< the candy button's "costs a video" badge
inline constexpr const char* kCapsuleTwoButtons = "TwoButtonPanel";
inline constexpr const char* kCapsuleOneButton = "OneButtonPanel";
inline constexpr const char* kCapsuleMachine = "Machine";               ///< the animated machine, under "Canvas"
inline constexpr const char* kCapsuleEgg = "outEgg";                    ///< the machine's child: the capsule
inline constexpr const char* kCapsuleBuffIcon = "buffIcon";             ///< the capsule's child: the buff inside
inline constexpr const char* kCapsuleSkipButton = "EnterGameButton";    ///< to the match without a draw
inline constexpr const char* kCapsuleBackButton = "BackButton";         ///< back to the menu
inline constexpr const char* kCapsuleAdPanel = "adpanel";
inline constexpr const char* kCapsuleVideo = "m_vdieo";
inline constexpr const char* kBuffIconAtlas = "ui/buff/buffs";          ///< sprites "buff" + icon number
inline constexpr const char* kCapsuleEggPrefix = "ui/CapsuleStation/";  ///< followed by the egg's colour name

inline constexpr const char* kSlotMachineCanvas = "Canvas";
inline constexpr const char* kSlotMask = "maskPanel";          ///< the window the reels are seen through
inline constexpr const char* kSlotReelPrefix = "Slot";         ///< followed by the reel number 0 to 2
inline constexpr const char* kSlotAnswerPrefix = "Answer";     ///< a reel's answer box, followed by its number
inline constexpr const char* kSlotBoughtMark = "buy";          ///< a cell's or answer box's bought mark
inline constexpr const char* kSlotCellDes = "des";
inline constexpr const char* kSlotCellPrice = "price";
inline constexpr const char* kSlotBuyAllButton = "AllBuyButton";
inline constexpr const char* kSlotRerollButton = "updateButton";
inline constexpr const char* kSlotCloseButton = "CloseButton";
inline constexpr const char* kSlotBackButton = "BackButton";
}  // namespace tumble::names

// Lobby fit: the mission panel's pictures and claim effects, the shop's skin preview.
namespace tumble::names {
inline constexpr const char* kMissonIconSprite = "ui/image_misson_icon";    ///< every mission row's icon
inline constexpr const char* kAdBoxClaimSprite = "ui/img_ADBox_claim";      ///< the ad box, claimable
inline constexpr const char* kAdBoxLockedSprite = "ui/img_ADBox_locked";    ///< the ad box, filling
inline constexpr const char* kAdBoxDoneSprite = "ui/img_ADBox_done";        ///< the ad box, claimed
inline constexpr const char* kMissonClaimButtonSprite = "ui/image_btn_get";  ///< a row's claim button
inline constexpr const char* kMissonTabShownSprite = "ui/Image_btn_bg";     ///< the tab shown
inline constexpr const char* kMissonTabOtherSprite = "ui/Image_btn_selected";  ///< the other tab
inline constexpr const char* kCandyBurstTemplate = "pre/CandySystemMC";     ///< a candy claim's burst
inline constexpr const char* kStrengthBurstTemplate = "pre/StrenghtSystemMC";  ///< a strength claim's burst
inline constexpr const char* kShopSkinPreview = "ShopSkinPreview";          ///< the shop's 3D skin figure
inline constexpr const char* kShopSkinCamera = "ShopSkinCamera";            ///< the camera that draws it
inline constexpr const char* kShopSkinShowState = "playmode";              ///< the figure's show-off motion
inline constexpr const char* kShopSkinFigure = "body";                      ///< the figure wearing the skin
inline constexpr const char* kMenuEnglishScene = "MenuEnglish";             ///< the menu shown in English
inline constexpr int kMenuEnglishIndex = 133;
}  // namespace tumble::names

// Share and free candy: the lobby's share button and share panel, the free-candy ad button.
namespace tumble::names {
inline constexpr const char* kShareButton = "MessengerButton";         ///< the lobby button that opens the share panel
inline constexpr const char* kShareCard = "Card";                      ///< the panel's card, over a cover that takes taps
inline constexpr const char* kShareFriendButton = "FriendChatButton";  ///< share to a friend chat
inline constexpr const char* kShareTimelineButton = "TimelineButton";  ///< share to the timeline
inline constexpr const char* kShareCloseButton = "CloseButton";        ///< closes the panel, paying a waiting reward
inline constexpr const char* kShareRewardText = "shareText";           ///< the reward announcement: text, picture, number
inline constexpr const char* kShareRewardImage = "shareImage";
inline constexpr const char* kShareRewardNum = "shareNum";
inline constexpr const char* kFreeCandyButton = "FreeCandyButton";     ///< asks for the ad that pays one candy
inline constexpr const char* kMenuShareScene = "MenuShare";            ///< the menu with its share panel open
inline constexpr int kMenuShareIndex = 181;
}  // namespace tumble::names

// Wiring: the match's pause menu and its restart dialog, the shop grid's scroll view, the globe walker.
namespace tumble::names {
inline constexpr const char* kPauseButton = "pauseBtn";             ///< on the match HUD: opens the pause menu
inline constexpr const char* kReloadSceneView = "reloadSceneView";  ///< the pause menu: restart or go on
inline constexpr const char* kPauseRestartButton = "restartBtn";    ///< restarts the stage
inline constexpr const char* kPauseResumeButton = "resumeBtn";      ///< closes the pause menu
inline constexpr const char* kShopScrollView = "Scroll View";       ///< the shop grid's scroll view, under the shop
inline constexpr const char* kGlobeWalker = "walker";               ///< the figure walking on the menu's globe
}  // namespace tumble::names
