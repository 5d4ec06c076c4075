#include <filesystem>
#include "SourceData.h"
#include <fstream>
#include <functional>
#include <regex>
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
#include "core/LanguageTool.h"
#include "core/LoadingController.h"
#include "core/MyReplayRecorder.h"
#include "engine/Object.h"
#include "records/StatisticalDataManager.h"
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
        {"MyReplayRecorder", [] { MyReplayRecorder::instance = Spawned<MyReplayRecorder>("Replay"); },
         [] { return MyReplayRecorder::instance.IsUnset(); }},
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

    ClassStatics::ResetAll();
    EXPECT_FALSE(stats);
    EXPECT_FALSE(StatisticalDataManager::instance);
}

// The rule that makes the registry complete: class-wide fields of game code are defined in a
// .cpp, and every .cpp that defines one registers a reset. A `static inline` field in a header
// would dodge both, so it is refused too.
TEST(ClassStaticsSource, EveryClassWideFieldIsDefinedBesideARegistrar) {
    namespace fs = std::filesystem;
    const fs::path src = fs::path(testutil::SourceDataDir()).parent_path() / "src";
    // `Type Class::field;` or with an initialiser, at namespace scope; constants are not state.
    const std::regex definition(R"re(^(?!static |const |constexpr |using |return |namespace )[\w:][\w:<>, *&]* (\w+)::(\w+)( = .*| ?\{.*\})?;\s*$)re");
    const std::regex inlineField(R"re(^\s*static inline (?!constexpr|const )[^(]*;)re");
    size_t definitions = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string relative = fs::relative(entry.path(), src).generic_string();
        if (!entry.is_regular_file() || relative.rfind("engine/", 0) == 0 || relative.rfind("app/", 0) == 0) continue;
        std::ifstream in(entry.path());
        std::string line, firstField;
        int n = 0;
        bool registers = false;
        while (std::getline(in, line)) {
            ++n;
            std::smatch m;
            if (line.find("ClassStatics::Registrar") != std::string::npos) registers = true;
            if (entry.path().extension() == ".h" && std::regex_search(line, inlineField))
                ADD_FAILURE() << "src/" << relative << ":" << n << ": a class-wide field defined inline in its header; "
                              << "declare it `static` and define it in the .cpp beside its ClassStatics registrar";
            if (entry.path().extension() == ".cpp" && std::regex_match(line, m, definition) && firstField.empty()) {
                firstField = m[1].str() + "::" + m[2].str() + " (line " + std::to_string(n) + ")";
                ++definitions;
            }
        }
        if (!firstField.empty() && !registers)
            ADD_FAILURE() << "src/" << relative << " defines " << firstField << " but registers no ClassStatics reset";
    }
    EXPECT_GT(definitions, 20u) << "no class-wide fields found under " << src;
}

}  // namespace
