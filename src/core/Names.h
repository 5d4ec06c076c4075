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

// Objects the localisation and audio layers look up in every scene.
inline constexpr const char* kMainCamera = "Main Camera";
inline constexpr const char* kPCamera = "PCamera";
inline constexpr const char* kAutoStay = "autoStay";

}  // namespace tumble::names
