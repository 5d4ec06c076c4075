#include "scenes/Scenes.h"

#include "ai/LoadNPCNameXML.h"
#include "arena/BatteryFlash.h"
#include "arena/BoomScripts.h"
#include "arena/GuardController.h"
#include "characters/MatchLinks.h"
#include "characters/RoleCameraController.h"
#include "core/GameData.h"
#include "core/LanguageTool.h"
#include "core/LanguageXML.h"
#include "core/Names.h"
#include "core/UIEventWithAudio.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "lobby/MissonDataXML.h"
#include "lobby/ShopManager.h"
#include "match/BallTemplates.h"
#include "match/MatchSide.h"
#include "scenes/BuffPictures.h"
#include "scenes/CapsuleStationScene.h"
#include "scenes/DebugTools.h"
#include "scenes/FallRoadScene.h"
#include "scenes/InterfaceBindings.h"
#include "scenes/LobbyMedals.h"
#include "scenes/LobbyShop.h"
#include "scenes/LobbySignIn.h"
#include "scenes/LobbyWheel.h"
#include "scenes/MenuScene.h"
#include "scenes/SandboxScene.h"
#include "scenes/ShowcaseScene.h"
#include "scenes/SkinsScene.h"
#include "scenes/SlotMachineScene.h"
#include "scenes/StageScene.h"
#include "scenes/StageTower.h"

namespace tumble {
namespace {

/// Opens the lobby's size panel at the third frame, after the menu's readers have run.
class OpenSizePanelLater : public engine::Component {
public:
    void Update() override {
        if (++frames_ != 3) return;
        if (ShopManager* shop = ShopManager::Instance.Get()) shop->openStageAndBallPanel();
    }

private:
    int frames_ = 0;
};

/// Registers a scene whose buttons all click when pressed and whose texts and pictures come up
/// in the chosen language (both go on once the scene's builder has made them, so no builder has
/// to remember them). Every road into a scene, through the boot scene or straight from another,
/// ends in a builder registered here.
void Ship(int index, std::string name, engine::SceneManager::Builder build) {
    engine::SceneManager::Register(index, std::move(name), [build = std::move(build)] {
        build();
        for (engine::Object* root : engine::Object::Roots()) UIEventWithAudio::AttachToButtons(*root);
        LanguageTool::AddToScene();
    });
}

}  // namespace

void ReadLanguageTablesAbove(engine::Object& readers) {
    readers.AddComponent<LoadNPCNameXML>();
    if (MissonDataXML* missions = MissonDataXML::Instance.Get()) missions->ReloadData();
}

void RegisterGameScenes() {
    InstallInterfaceBindings();
    // Templates are looked up by path from any scene, a stage opened directly included.
    RegisterBallTemplates();
    RegisterGuardTemplate();
    RegisterBoomTemplate();
    RegisterBatteryFlashTemplate();
    // The buff icons serve the pre-match draws and the match's buff card alike.
    RegisterBuffPictures();
    Ship(names::kLoadingIndex, names::kLoadingScene, [] { BuildLoadingScene(); });
    Ship(names::kStage1Index, names::kStage1Scene, [] {
        AddDebugTools(BuildStageScene(names::kStage1Index), true);
    });
    Ship(names::kStage2Index, names::kStage2Scene, [] {
        AddDebugTools(BuildStageScene(names::kStage2Index), true);
    });
    // The menu, training and pre-match scenes get their content with their subsystems;
    // until then each is an empty scene with its root object.
    struct Placeholder {
        int index;
        const char* name;
    };
    for (Placeholder p : {Placeholder{names::kMenuIndex, names::kMenuScene}, {names::kTrainingIndex, names::kTrainingScene},
                          {names::kSlotMachineIndex, names::kSlotMachineScene},
                          {names::kHuman1Index, names::kHuman1Scene}, {names::kMainIndex, names::kMainScene}}) {
        std::string rootName = p.name;
        Ship(p.index, p.name, [rootName] { engine::Object::Create(rootName); });
    }
    // The menu, the training scene and the pre-match draws replace their placeholders.
    Ship(names::kMenuIndex, names::kMenuScene, [] { BuildMenuScene(); });
    Ship(names::kSlotMachineIndex, names::kSlotMachineScene, [] { BuildSlotMachineScene(); });
    Ship(names::kCapsuleStationIndex, names::kCapsuleStationScene,
                           [] { BuildCapsuleStationScene(); });
    // The capsule station leaves by these two names: "Human1" is the road into the stage the menu
    // chose, through the loading screen as every match is entered (it stops the menu music and
    // waits for the tables); "main" is the menu.
    Ship(names::kHuman1Index, names::kHuman1Scene, [] { BuildLoadingScene(); });
    Ship(names::kMainIndex, names::kMainScene, [] { BuildMenuScene(); });
    Ship(names::kTrainingIndex, names::kTrainingScene, [] {
        AddDebugTools(BuildTrainingScene());
    });
    Ship(kShowcaseIndex, kShowcaseScene, [] { BuildShowcaseScene(); });
    Ship(kSandboxIndex, kSandboxScene, [] {
        AddDebugTools(BuildSandboxScene());
    });
    Ship(kSkinsIndex, kSkinsScene, [] {
        BuildSkinsScene();
        AddDebugTools(MatchLinks::NoMatch());
    });
    Ship(names::kFallRoadIndex, names::kFallRoadScene, [] {
        AddDebugTools(BuildFallRoadScene());
    });
    // The menu with its settings dialog open (screenshots, a look at the dialog).
    Ship(names::kMenuSettingsIndex, names::kMenuSettingsScene, [] {
        BuildMenuScene();
        engine::Object* hub = engine::Object::Find("ShopManager");
        if (ShopManager* shop = hub ? hub->GetComponent<ShopManager>() : nullptr) shop->visibleSettingView();
    });
    // The menu with its mission panel open, fed by the mission data as the boot scene starts it.
    Ship(names::kMenuMissionsIndex, names::kMenuMissionsScene, [] {
        if (!MissonDataXML::Instance) engine::Object::Create(names::kMissonData)->AddComponent<MissonDataXML>();
        BuildMenuScene();
        engine::Object* hub = engine::Object::Find("ShopManager");
        if (ShopManager* shop = hub ? hub->GetComponent<ShopManager>() : nullptr) shop->visibleMissonView();
    });
    Ship(names::kTowerViewIndex, names::kTowerViewScene, [] { BuildTowerViewScene(); });
    Ship(names::kTowerSeeThroughIndex, names::kTowerSeeThroughScene, [] { BuildTowerSeeThroughScene(); });
    // The menu with its size-upgrade panel open, once the menu has read its tables.
    Ship(names::kMenuSizeUpgradeIndex, names::kMenuSizeUpgradeScene, [] {
        BuildMenuScene();
        engine::Object::Create("OpenSizePanel")->AddComponent<OpenSizePanelLater>();
    });
    // The menu in English, localised as the settings dialog's language change does it.
    Ship(names::kMenuEnglishIndex, names::kMenuEnglishScene, [] {
        GameData::language = SystemLanguage::English;
        GameData::changeLanguagePath();
        BuildMenuScene();
        // Its last table read runs the localisation pass on the menu's camera.
        engine::Object::Create("LanguageReader")->AddComponent<LanguageXML>();
    });
    // The menu with its share panel open (screenshots, a look at the panel).
    Ship(names::kMenuShareIndex, names::kMenuShareScene, [] {
        BuildMenuScene();
        engine::Object* hub = engine::Object::Find(names::kLobbyHub);
        if (ShopManager* shop = hub ? hub->GetComponent<ShopManager>() : nullptr) shop->OpenMessengerPanel();
    });
    // The menu with its shop open (screenshots, a look at the shop).
    Ship(names::kMenuShopIndex, names::kMenuShopScene, [] {
        BuildMenuScene();
        if (engine::Object* canvas = engine::Object::Find(names::kCanvas)) OpenLobbyShopWhenReady(*canvas);
    });
    // The menu with its sign-in panel or its prize wheel open (screenshots, a look at them).
    Ship(names::kMenuSignInIndex, names::kMenuSignInScene, [] {
        BuildMenuScene();
        OpenLobbySignInWhenReady();
    });
    Ship(names::kMenuWheelIndex, names::kMenuWheelScene, [] {
        BuildMenuScene();
        OpenLobbyWheelWhenReady();
    });
    RegisterLobbyMedalScenes();
}

}  // namespace tumble
