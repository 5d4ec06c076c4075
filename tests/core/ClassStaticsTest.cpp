#include <functional>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "arena/ArrowManager.h"
#include "arena/StagePropController.h"
#include "arena/TowerController.h"
#include "characters/BodySkin.h"
#include "characters/RagdollTemplates.h"
#include "characters/RoleCameraController.h"
#include "core/ClassStatics.h"
#include "core/GameData.h"
#include "core/GameModel.h"
#include "core/LanguageTool.h"
#include "core/LoadingController.h"
#include "core/MyReplayRecorder.h"
#include "engine/Object.h"
#include "lobby/StatisticalDataManager.h"
#include "match/GameController.h"
#include "match/Logic.h"
#include "match/NewPlayerHelpController.h"
#include "match/StartGame.h"
#include "match/UIController.h"

using namespace tumble;

namespace {

// A table defined in this file only: ResetAll must reach a registrar it was never told about.
int localTable = 0;
const ClassStatics::Registrar kLocalTable{"ClassStaticsTest.localTable", [] { localTable = 0; }};

template <class T>
T* Spawned(const char* name) {
    return engine::Object::Create(name)->AddComponent<T>();
}

class CoreClassStatics : public testutil::TestWorld {};

TEST_F(CoreClassStatics, ResetAllRunsARegistrarFromAnyFileOnce) {
    EXPECT_TRUE(ClassStatics::IsRegistered("ClassStaticsTest.localTable"));
    localTable = 7;
    ClassStatics::ResetAll();
    EXPECT_EQ(localTable, 0);
    int seen = 0;
    for (std::string_view owner : ClassStatics::Owners()) seen += owner == "ClassStaticsTest.localTable";
    EXPECT_EQ(seen, 1);
}

// Each row dirties one class-wide field as a match or a test would leave it, and says what a
// fresh process reads. Handles must read as unset while their objects still live: the reset,
// not the object's death, empties them.
TEST_F(CoreClassStatics, EveryClassWideFieldReadsItsStartValueAfterResetAll) {
    struct Row {
        const char* owner;
        std::function<void()> dirty;
        std::function<bool()> fresh;
    };
    const std::vector<Row> rows = {
        {"TowerController", [] { TowerController::instance = Spawned<TowerController>("Tower"); },
         [] { return TowerController::instance.IsUnset(); }},
        {"ArrowManager", [] { ArrowManager::instance = Spawned<ArrowManager>("Arrows"); },
         [] { return ArrowManager::instance.IsUnset(); }},
        {"StagePropController", [] { StagePropController::instance = Spawned<StagePropController>("Props"); },
         [] { return StagePropController::instance.IsUnset(); }},
        {"UIController", [] { UIController::instance = Spawned<UIController>("Ui"); },
         [] { return UIController::instance.IsUnset(); }},
        {"NewPlayerHelpController",
         [] { NewPlayerHelpController::Instance = Spawned<NewPlayerHelpController>("Help"); },
         [] { return NewPlayerHelpController::Instance.IsUnset(); }},
        {"GameController",
         [] {
             GameController::Instance = Spawned<GameController>("Match");
             GameController::playerHandStatus = 3;
         },
         [] { return GameController::Instance.IsUnset() && GameController::playerHandStatus == 1; }},
        {"StartGame", [] { StartGame::disableInput = true; }, [] { return !StartGame::disableInput; }},
        {"Logic", [] { Logic::gameState = GameConstants::GameState::Playing; },
         [] { return Logic::gameState == GameConstants::GameState::Startup; }},
        {"MyReplayRecorder", [] { MyReplayRecorder::isPlaying = true; }, [] { return !MyReplayRecorder::isPlaying; }},
        {"LoadingController", [] { LoadingController::loadingEpr = 4; }, [] { return LoadingController::loadingEpr == 0; }},
        {"GameData", [] { GameData::masterVolume = 0.9f; }, [] { return GameData::masterVolume == 0.5f; }},
        {"LanguageTool", [] { LanguageTool::widgets.texts = [] { return std::vector<engine::Component*>{}; }; },
         [] { return !LanguageTool::widgets.texts; }},
        {"RoleCameraController", [] { RoleCameraController::smoothingAmount = 0.9f; },
         [] { return RoleCameraController::smoothingAmount == 0.5f; }},
        {"BodySkin", [] { BodySkin::sharedHatPrefab = "Prefabs/Other"; },
         [] { return BodySkin::sharedHatPrefab == "Prefabs/HumanHardHat"; }},
        {"RagdollSettings", [] { RagdollSettings::Defaults().ballMass = 3.0f; },
         [] { return RagdollSettings::Defaults().ballMass == RagdollSettings{}.ballMass; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.owner);
        EXPECT_TRUE(ClassStatics::IsRegistered(row.owner));
        ASSERT_TRUE(row.fresh()) << "starts fresh";
        row.dirty();
        ASSERT_FALSE(row.fresh()) << "the row must really dirty its field";
        ClassStatics::ResetAll();
        EXPECT_TRUE(row.fresh());
    }
}

// The services that own themselves: a handle kept by a caller reads empty once the reset has
// dropped the service, and the next use makes a fresh one.
TEST_F(CoreClassStatics, OwnedServicesAreDroppedAndTheirHandlesReadEmpty) {
    StatisticalDataManager::InitManager();
    engine::Handle<StatisticalDataManager> stats = StatisticalDataManager::instance;
    ASSERT_TRUE(stats);
    stats->sdi.gold = 41;
    GameModel::GetInstance().selectMode = 3;
    engine::Handle<GameModel> model = GameModel::instance;
    ASSERT_TRUE(model);

    ClassStatics::ResetAll();
    EXPECT_FALSE(stats);
    EXPECT_FALSE(StatisticalDataManager::instance);
    EXPECT_FALSE(model);
    EXPECT_FALSE(GameModel::instance);
    EXPECT_EQ(GameModel::GetInstance().selectMode, 1);
    EXPECT_TRUE(GameModel::instance);
}

}  // namespace
