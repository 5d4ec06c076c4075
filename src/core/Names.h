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
inline constexpr const char* kChosseGameModeButton = "ChosseGameModeButton";
inline constexpr const char* kQuitePanel = "QuitePanel";
inline constexpr const char* kNameField = "NameField";
inline constexpr const char* kConfirmButton = "StartButton";
inline constexpr const char* kLobbyTip = "LobbyTip";                  ///< the lobby's tip line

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
inline constexpr const char* kPlayerBloodTemplate = "Prefabs/PlayerBlood";  ///< one life pip
inline constexpr const char* kLineBallTemplate = "Prefabs/LineBall";  ///< one dot of an aim line
inline constexpr const char* kFlagMaterialPrefix = "Flags/Materials/flag";  ///< followed by the flag number
inline constexpr const char* kSkinTexturePrefix = "ShopMode/";               ///< followed by the item's icon
inline constexpr const char* kCameraControllerObject = "CameraController";

// Objects of the touch controls.
inline constexpr const char* kTouchPanel = "TouchPanel";
inline constexpr const char* kFingerTouch = "FingerTouch";
inline constexpr const char* kHandsButton = "HandsButton";
inline constexpr const char* kJumpButton = "JumpButton";
inline constexpr const char* kStagePropButton = "StagePropButton";

// Objects of the match HUD.
inline constexpr const char* kGamePanel = "gamePanel";  ///< shown while the match is played

}  // namespace tumble::names
