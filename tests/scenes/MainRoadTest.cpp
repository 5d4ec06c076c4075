// The game's main road as a player takes it: boot, menu, a match of mode 1 from the ready
// count-down to the end of its clock, the result screen's normal claim, and back to the menu
// through the boot scene. Every scene is the one the game ships.
#include <memory>
#include <string>

#include "TestWorld.h"
#include "characters/Body.h"
#include "core/GameData.h"
#include "records/LoadXML.h"
#include "core/Names.h"
#include "core/SenceName.h"
#include "engine/Assets.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "host/HostContract.h"
#include "host/HostServices.h"
#include "host/ScriptedHost.h"
#include "records/RecordsForHost.h"
#include "records/LoadPlayerLevelXML.h"
#include "records/MadelLevelItem.h"
#include "records/StatisticalDataManager.h"
#include "rewards/MadelCredit.h"
#include "match/EndPanelClick.h"
#include "match/GameController.h"
#include "match/PlayerScore.h"
#include "match/PlayerScoreController.h"
#include "match/UIController.h"
#include "scenes/Scenes.h"

namespace {

using engine::Object;
using tumble::GameController;
using tumble::UIController;
namespace names = tumble::names;

constexpr float kStep = 0.02f;  // one physics step per frame

class MainRoad : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        auto scripted = std::make_unique<tumble::ScriptedHost>();
        host = scripted.get();
        tumble::HostApplication::Install(std::move(scripted));
        tumble::RegisterGameScenes();
        tumble::CreateHostServices(std::make_shared<tumble::RecordsForHost>());
        // A player who has seen every mode's introduction, with strength for a match.
        for (int m = 1; m <= 4; ++m) engine::Preferences::SetInt("PlayerGame" + std::to_string(m), 1);
        engine::Preferences::SetInt("MyStrength", 20);
        engine::Preferences::SetInt("Gold", 100);
        engine::Preferences::SetString("Name", "Pip");
        // A returning player: the boot opens the menu, not the training.
        engine::Preferences::SetInt("FristLogin", 1);
        engine::Preferences::SetInt("PubSDKEntered", 1);
        // The clock a player sets with --clock: every timed match starts from it.
        GameController::clockOverride = 150;
    }
    void TearDown() override {
        tumble::HostApplication::Install(nullptr);
        GameController::clockOverride = -1;
        TestWorld::TearDown();
    }

    static int ActiveIndex() { return engine::SceneManager::GetActiveScene().buildIndex; }
    static std::string TextOf(const Object* o) {
        const auto* text = o ? o->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
        return text ? text->text() : std::string("<none>");
    }
    static int Statistic(const char* key) {
        tumble::StatisticalDataManager* stats = tumble::StatisticalDataManager::instance.Get();
        return stats ? stats->GetData<int>(key) : -1;
    }

    /// Stops the program as a kill does, with nothing of its memory kept (the tests write at
    /// once: the disk holds every save made), and starts it again from the boot scene.
    void StopAndStartAgain() {
        engine::World::Reset();
        engine::Assets::Clear();
        tumble::ClassStatics::ResetAll();
        engine::Preferences::Unload();
        auto scripted = std::make_unique<tumble::ScriptedHost>();
        host = scripted.get();
        tumble::HostApplication::Install(std::move(scripted));
        tumble::RegisterGameScenes();
        tumble::CreateHostServices(std::make_shared<tumble::RecordsForHost>());
        engine::SceneManager::LoadSceneImmediate(names::kLoadingIndex);
    }

    tumble::ScriptedHost* host = nullptr;
};

TEST_F(MainRoad, BootMenuMatchResultClaimAndBackToTheMenu) {
    engine::SceneManager::LoadSceneImmediate(names::kLoadingIndex);
    ASSERT_TRUE(StepUntil([] { return ActiveIndex() == names::kMenuIndex; }, 10.0f)) << "the boot opens the menu";

    // The mode 1 card starts the match through the slot machine and the boot scene, once the menu
    // has read its tables.
    StepUntil([] { return false; }, 0.1f);
    Object* card = Object::Find("Canvas/Scroll View/Content/Image1");
    ASSERT_NE(card, nullptr);
    card->GetComponent<engine::ui::Button>()->Press();
    // Mode 1 draws its buffs at the slot machine; this player buys none and goes on.
    ASSERT_TRUE(StepUntil([] { return ActiveIndex() == names::kSlotMachineIndex; }, 1.0f));
    StepUntil([] { return false; }, 0.1f);
    Object* close = Object::Find("Canvas/CloseButton");
    ASSERT_NE(close, nullptr);
    close->GetComponent<engine::ui::Button>()->Press();
    ASSERT_TRUE(StepUntil([] { return ActiveIndex() == names::kStage1Index || ActiveIndex() == names::kStage2Index; },
                          10.0f));
    ASSERT_TRUE(StepUntil([] { return GameController::Instance.Get() != nullptr; }, 5.0f));
    GameController& game = *GameController::Instance.Get();
    EXPECT_EQ(game.PlayerGameModel, 1);

    // The player drops in and stands: the ready count-down runs, GO releases the match.
    ASSERT_TRUE(StepUntil([&] { return game.gameState() == tumble::RoundState::Ready; }, 15.0f)) << "the player never stood up";
    // The board is drawn as the count-down starts: the player's row is there before GO.
    ASSERT_GE(game.markList.size(), 5u);
    int rowsBeforeGo = 0;
    for (size_t i = 0; i < 5; ++i) rowsBeforeGo += TextOf(game.markList[i].Get()) == "Pip" ? 1 : 0;
    EXPECT_EQ(rowsBeforeGo, 1) << "the board's rows are blank during the count-down";
    const float readyAt = engine::Time::time();
    ASSERT_NE(game.countDownCartoon.Get(), nullptr);
    EXPECT_FALSE(game.countDownCartoon->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return game.countDownCartoon->activeSelf(); }, 2.0f));
    EXPECT_NEAR(engine::Time::time() - readyAt, 0.85, 0.03) << "the first tick shows the cartoon";
    ASSERT_TRUE(StepUntil([&] { return game.gameState() == tumble::RoundState::Playing; }, 6.0f));
    EXPECT_NEAR(engine::Time::time() - readyAt, 4.25, 0.03) << "GO on the fifth tick";
    EXPECT_FALSE(game.countDownCartoon->activeSelf());
    EXPECT_EQ(TextOf(game.gameTime.Get()), "02:30");
    StepUntil([] { return false; }, 1.0f + kStep);
    EXPECT_EQ(TextOf(game.gameTime.Get()), "02:29");

    // The board shows the player's row among the five.
    ASSERT_GE(game.markList.size(), 5u);
    int playerRows = 0;
    for (size_t i = 0; i < 5; ++i) playerRows += TextOf(game.markList[i].Get()) == "Pip" ? 1 : 0;
    EXPECT_EQ(playerRows, 1);
    // The clock runs out: one game over, and one second later the results are saved once.
    const int roundsBefore = Statistic("round");
    ASSERT_TRUE(StepUntil([&] { return game.gameState() == tumble::RoundState::GameOver; }, 152.0f));
    UIController& ui = *UIController::instance.Get();
    EXPECT_FALSE(ui.gameRestPanel->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return ui.gameRestPanel->activeSelf(); }, 1.1f)) << "the rest panel a second later";
    EXPECT_EQ(Statistic("livetime"), 150) << "the time played";
    EXPECT_EQ(Statistic("round"), roundsBefore);
    const int rank = tumble::PlayerScoreController::instance->gameOverRank;
    EXPECT_GE(rank, 1);
    EXPECT_LE(rank, 5);

    // The result screen: the player's row at its place, with that place's gold; the normal claim
    // pays it once and leaves for the menu through the boot scene.
    ASSERT_TRUE(StepUntil([&] { return ui.endPanel->activeSelf(); }, 3.5f));
    const int placeGold = tumble::LoadXML::GoldForPlace(rank);
    engine::Transform* row = ui.endPanel->transform().Find("PlayerInfoPanel" + std::to_string(rank) + "/Name");
    EXPECT_EQ(TextOf(row ? &row->object() : nullptr), "Pip");
    auto* screen = ui.endPanel->GetComponent<tumble::EndPanelClick>();
    ASSERT_NE(screen, nullptr);
    screen->nomarlButtonShow();
    screen->nomarlButtonShow();
    ASSERT_TRUE(StepUntil([] { return ActiveIndex() == names::kMenuIndex; }, 15.0f));
    EXPECT_EQ(engine::Preferences::GetInt("Gold"), 100 + placeGold);
    EXPECT_GT(placeGold, 0);
    EXPECT_EQ(tumble::SenceName::SenceIndex, names::kMenuIndex);
}

// A stop between the result screen's claim and the lobby (a kill, a lost battery) used to lose
// the match's medal credit: the place waited in memory for the lobby's commit. The claim keeps
// it with its gold, so the next start's lobby commits it, once.
TEST_F(MainRoad, AStopBetweenTheClaimAndTheLobbyKeepsTheMatchsMedalCreditForTheNextStart) {
    GameController::clockOverride = 20;
    // A gold-tier player: every place there moves the credit, without a change of level.
    constexpr int kCredit = 750;
    engine::Preferences::SetInt("PlayerCredit", kCredit);
    engine::Preferences::SetInt("MadelLevelId", 7);
    engine::SceneManager::LoadSceneImmediate(names::kLoadingIndex);
    ASSERT_TRUE(StepUntil([] { return ActiveIndex() == names::kMenuIndex; }, 10.0f));
    StepUntil([] { return false; }, 0.1f);
    ASSERT_EQ(engine::Preferences::GetInt("PlayerCredit"), kCredit) << "no match to commit yet";
    Object::Find("Canvas/Scroll View/Content/Image1")->GetComponent<engine::ui::Button>()->Press();
    ASSERT_TRUE(StepUntil([] { return ActiveIndex() == names::kSlotMachineIndex; }, 1.0f));
    StepUntil([] { return false; }, 0.1f);
    Object::Find("Canvas/CloseButton")->GetComponent<engine::ui::Button>()->Press();
    ASSERT_TRUE(StepUntil([] { return GameController::Instance.Get() != nullptr; }, 15.0f));
    GameController& game = *GameController::Instance.Get();
    ASSERT_TRUE(StepUntil([&] { return game.gameState() == tumble::RoundState::GameOver; }, 60.0f));
    UIController& ui = *UIController::instance.Get();
    ASSERT_TRUE(StepUntil([&] { return ui.endPanel->activeSelf(); }, 5.0f));
    const int place = tumble::PlayerScoreController::instance->gameOverRank;
    const tumble::MadelLevelItem* row = tumble::LoadPlayerLevelXML::FindByMadelId(7);
    ASSERT_NE(row, nullptr);
    const int change = tumble::MadelCredit::ChangeForPlace(*row, place);
    ASSERT_NE(change, 0) << "place " << place;
    const int gold = engine::Preferences::GetInt("Gold") + tumble::LoadXML::GoldForPlace(place);

    // The claim pays; the program stops before the menu opens.
    ui.endPanel->GetComponent<tumble::EndPanelClick>()->nomarlButtonShow();
    ASSERT_TRUE(StepUntil([&] { return engine::Preferences::GetInt("Gold") == gold; }, 1.0f));
    ASSERT_NE(ActiveIndex(), names::kMenuIndex);
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start == 1 ? "the next start" : "the start after it");
        StopAndStartAgain();
        ASSERT_TRUE(StepUntil([] { return ActiveIndex() == names::kMenuIndex; }, 10.0f));
        StepUntil([] { return false; }, 0.1f);
        EXPECT_EQ(engine::Preferences::GetInt("PlayerCredit"), kCredit + change) << "place " << place;
        EXPECT_EQ(engine::Preferences::GetInt("MadelLevelId"), 7);
        EXPECT_EQ(engine::Preferences::GetInt("Gold"), gold) << "the claim paid once";
    }
}

}  // namespace
