#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "lobby/ShopManager.h"
#include "core/GameData.h"
#include "core/LoadGameModeXML.h"
#include "core/Names.h"
#include "core/SenceName.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "host/ScriptedHost.h"
#include "host/TallyManager.h"
#include "records/MadelLevelItem.h"
#include "records/StatisticalDataManager.h"
#include "match/GameController.h"
#include "lobby/PassItem.h"
#include "lobby/ScrollViewController.h"
#include "rewards/StrengthPanelController.h"
#include "scenes/Scenes.h"

namespace {

using tumble::ScrollViewController;
namespace names = tumble::names;

constexpr float kFrame = 1.0f / 60.0f;

class ModeChooser : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        tumble::RegisterGameScenes();
    }
    /// A fresh run that opens the menu with the given strength (-1: a save without it) and
    /// lifetime gold and candy, as a player who has opened every mode unless told otherwise.
    ScrollViewController* OpenMenu(int strength, int gold = 0, int candy = 0, bool modesOpen = true) {
        engine::World::Reset();
        tumble::ClassStatics::ResetAll();
        engine::Preferences::DeleteAll();
        // A player who reached the menu has answered the consent panel.
        engine::Preferences::SetInt("PubSDKEntered", 1);
        auto scripted = std::make_unique<tumble::ScriptedHost>();
        host = scripted.get();
        tumble::HostApplication::Install(std::move(scripted));
        tumble::GameData::whichAdplatform = 3;
        tumble::TallyManager::isEnable = true;
        if (strength >= 0) engine::Preferences::SetInt("MyStrength", strength);
        if (modesOpen)
            for (int i = 1; i <= 3; ++i) engine::Preferences::SetInt("GameModelCloset" + std::to_string(i), 1);
        tumble::StatisticalDataManager::InitManager();
        tumble::StatisticalDataManager::instance->sdi.gold = gold;
        tumble::StatisticalDataManager::instance->sdi.candy = candy;
        engine::SceneManager::LoadSceneImmediate(names::kMenuIndex);
        Frames(2, kFrame);  // the chooser starts and the menu reads the mode table
        engine::Object* scroll = engine::Object::Find(names::kScrollView);
        return scroll ? scroll->GetComponent<ScrollViewController>() : nullptr;
    }
    static engine::ui::Button* ButtonAt(const char* path) {
        engine::Object* o = engine::Object::Find(path);
        return o ? o->GetComponent<engine::ui::Button>() : nullptr;
    }
    /// The lock cover of a mode's entry in the (hidden) mode panel.
    static engine::Object* LockCover(int mode) {
        tumble::ShopManager* hub = tumble::ShopManager::Instance.Get();
        engine::Object* panel = hub ? hub->GameModePanel.Get() : nullptr;
        engine::Transform* entry = panel ? panel->transform().GetChild(mode - 1) : nullptr;
        engine::Transform* cover = entry ? entry->GetChild(0) : nullptr;
        return cover && cover->object().name() == names::kModeLock ? &cover->object() : nullptr;
    }
    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name; }
    /// Which children of the mode button show.
    static std::vector<int> ShownOnModeButton() {
        std::vector<int> shown;
        engine::Object* button = engine::Object::Find(names::kChosseGameModeButton);
        for (int i = 0; i < 6; ++i)
            if (button->transform().GetChild(i)->object().activeSelf()) shown.push_back(i);
        return shown;
    }

    tumble::ScriptedHost* host = nullptr;
};

// Every start: the preferences the match reads, the stage by the lifetime purse, the strength
// check against the played mode's row, and the way out (slot machine, boot scene or none).
TEST_F(ModeChooser, StartingAModeWritesThePreferencesAndLeavesByTheModesRoad) {
    enum class Via { StartButton, Card };
    struct Case {
        const char* what;
        int chosen;  ///< 0: nothing chosen on this visit
        Via via;
        int strength, gold, candy;
        const char* typed;
        int mode;           ///< "PlayerGameModel" afterwards
        int stage;          ///< SenceIndex afterwards
        const char* scene;  ///< the scene one frame later; "Menu" when the road stops
        const char* event;  ///< the analytics report, "" for none
    };
    const Case cases[] = {
        {"first visit", 0, Via::StartButton, 10, 0, 0, "", 2, names::kStage2Index, names::kSlotMachineScene, ""},
        {"cannon mode, gold collected", 3, Via::StartButton, 6, 5, 0, "Pip", 3, names::kStage1Index,
         names::kCapsuleStationScene, "event start_01 label=3"},
        {"candy counts like gold", 1, Via::StartButton, 5, 0, 1, "Pip", 1, names::kStage1Index,
         names::kSlotMachineScene, ""},
        {"too little strength", 4, Via::StartButton, 5, 0, 0, "", 4, names::kStage2Index, names::kMenuScene, ""},
        {"strength equal to the cost", 4, Via::StartButton, 6, 0, 0, "", 4, names::kStage2Index,
         names::kCapsuleStationScene, "event start_01 label=4"},
        {"a mode card", 0, Via::Card, 6, 0, 0, "", 3, names::kStage2Index, names::kCapsuleStationScene, ""},
        {"a typed name with markup", 3, Via::Card, 6, 0, 0, "<color=red>Pip</color>", 3, names::kStage2Index,
         names::kCapsuleStationScene, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollViewController* chooser = OpenMenu(c.strength, c.gold, c.candy);
        ASSERT_NE(chooser, nullptr);
        ASSERT_EQ(tumble::LoadGameModeXML::AllGameMode.size(), 4u);
        tumble::GameController::sceneIndex = 0;
        tumble::GameData::IsNewPlayerHelp = true;
        if (*c.typed) chooser->NameText->SetText(c.typed);
        EXPECT_FALSE(chooser->NameText->supportRichText) << "a typed name is shown as it was typed";
        if (c.chosen) chooser->SetGamePlayModel(c.chosen);
        host->analytics.clear();
        if (c.via == Via::StartButton) {
            engine::ui::Button* start = ButtonAt(names::kMenuStartButton);
            ASSERT_NE(start, nullptr);
            start->Press();
        } else {
            // The card's mode is open at this medal level.
            engine::Preferences::SetInt("MadelLevelId", 4);
            engine::ui::Button* card = ButtonAt("Canvas/Scroll View/Content/Image3");
            ASSERT_NE(card, nullptr);
            card->Press();
        }
        EXPECT_EQ(engine::Preferences::GetInt("PlayerGameModel"), c.mode);
        EXPECT_EQ(engine::Preferences::GetString("Name"), *c.typed ? c.typed : "玩家");
        EXPECT_EQ(tumble::SenceName::SenceIndex, c.stage);
        EXPECT_EQ(tumble::GameController::sceneIndex, names::kMenuIndex);
        EXPECT_FALSE(tumble::GameData::IsNewPlayerHelp);
        const std::vector<std::string> expected = *c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{};
        EXPECT_EQ(host->analytics, expected);
        const bool stopped = std::string(c.scene) == names::kMenuScene;
        engine::Object* tip = engine::Object::Find(names::kLobbyTip);
        EXPECT_EQ(tip != nullptr, stopped) << "the strength tip shows exactly when the road stops";
        if (tip) {
            EXPECT_EQ(tip->GetComponentInChildren<engine::ui::Text>()->text(), "体力不足");
        }
        Frames(1, kFrame);
        EXPECT_EQ(ActiveScene(), c.scene);
    }
}

// A locked mode shows its lock everywhere it is offered (its card and its chooser entry), answers
// a tap on either and a choice made in code with the lock tip, and never starts: neither from its
// card nor from the start button, which leaves no locked mode chosen.
TEST_F(ModeChooser, ALockedModeShowsItsLockEverywhereAndNeverStarts) {
    struct Case {
        const char* what;
        int mode, level;
        int openedBefore;  ///< "GameModelCloset" + (mode - 1), 0 when not set
        bool open;
    };
    const Case cases[] = {
        {"mode 1 is never locked", 1, 0, 0, true},
        {"mode 2 below its medal", 2, 1, 0, false},
        {"mode 2 at its medal", 2, 2, 0, true},
        {"mode 4 below its medal", 4, 6, 0, false},
        {"mode 3 opened once stays open when the level falls", 3, 1, 1, true},
        {"random while the tower mode is locked", 5, 3, 0, false},
        {"random once the tower mode is open", 5, 4, 0, true},
    };
    enum class Via { Card, Chooser };
    for (const Case& c : cases) {
        for (Via via : {Via::Card, Via::Chooser}) {
            SCOPED_TRACE(std::string(c.what) + (via == Via::Card ? ", its card" : ", the chooser and start"));
            ScrollViewController* chooser = OpenMenu(10, 0, 0, false);
            ASSERT_NE(chooser, nullptr);
            engine::Preferences::SetInt("MadelLevelId", c.level);
            if (c.openedBefore) engine::Preferences::SetInt("GameModelCloset" + std::to_string(c.mode - 1), 1);
            tumble::ShopManager::Instance->GetModelLevelIsOpen();
            Frames(1, kFrame);
            const std::string card = "Canvas/Scroll View/Content/Image" + std::to_string(c.mode);
            ASSERT_NE(ButtonAt(card.c_str()), nullptr);
            if (c.mode > 1) {
                engine::Object* cardLock = engine::Object::Find(card + "/" + names::kModeLock);
                EXPECT_EQ(cardLock != nullptr, !c.open) << "the card shows its lock";
                // Every locked card names the medal that opens it (the random one the tower's).
                if (engine::Object* medal = engine::Object::Find(card + "/" + names::kModeLock + "/Medal"))
                    EXPECT_NE(medal->GetComponent<engine::ui::Text>()->text(), "") << "the lock names its medal";
                tumble::ShopManager::Instance->opeGamemodelPanel();
                Frames(1, kFrame);
                engine::Object* cover = LockCover(c.mode);
                ASSERT_NE(cover, nullptr);
                EXPECT_EQ(cover->activeInHierarchy(), !c.open) << "the chooser shows its lock";
                engine::Object& tag = cover->transform().parent()->GetChild(1)->object();
                EXPECT_EQ(tag.activeInHierarchy(), !c.open) << "the chooser says it is locked";
                // The chooser names the same medal as the card, the random entry included.
                if (!c.open) {
                    engine::Transform* name = cover->transform().Find("Medal/Name");
                    ASSERT_NE(name, nullptr);
                    EXPECT_TRUE(name->object().activeInHierarchy()) << "the chooser shows the medal";
                    const tumble::MadelLevelItem* medal = tumble::ShopManager::ModeOpeningMedal(c.mode);
                    ASSERT_NE(medal, nullptr);
                    EXPECT_EQ(name->object().GetComponent<engine::ui::Text>()->text(), medal->ShownName());
                }
                tumble::ShopManager::Instance->closeGamemodelPanel();
            }
            if (via == Via::Card) ButtonAt(card.c_str())->Press();
            else chooser->SetGamePlayModel(c.mode);
            engine::Object* tip = engine::Object::Find(names::kLobbyTip);
            EXPECT_EQ(tip != nullptr, !c.open);
            if (tip) {
                // The tip says which medal opens the mode, not only that one does.
                const tumble::MadelLevelItem* medal = tumble::ShopManager::ModeOpeningMedal(c.mode);
                ASSERT_NE(medal, nullptr);
                EXPECT_EQ(tip->GetComponentInChildren<engine::ui::Text>()->text(),
                          "达到" + medal->ShownName() + "解锁该模式");
            }
            EXPECT_EQ(engine::Preferences::HasKey("PlayerGameModel"), c.open) << "a locked mode is never chosen";
            if (via == Via::Chooser) {
                EXPECT_EQ(ScrollViewController::lastGameModel == c.mode, c.open);
                // Start plays what is chosen; after a refused choice, the open default.
                ButtonAt(names::kMenuStartButton)->Press();
                const int played = engine::Preferences::GetInt("PlayerGameModel");
                EXPECT_FALSE(tumble::ShopManager::IsModeLocked(played)) << played;
                if (c.open && c.mode != ScrollViewController::kRandomMode) EXPECT_EQ(played, c.mode);
            }
            Frames(1, kFrame);
            EXPECT_EQ(ActiveScene() != names::kMenuScene, c.open || via == Via::Chooser) << ActiveScene();
        }
    }
    // The chooser's own lock cover answers a tap with the same tip.
    OpenMenu(10, 0, 0, false);
    tumble::ShopManager::Instance->opeGamemodelPanel();
    Frames(1, kFrame);
    engine::Object* cover = LockCover(4);
    ASSERT_NE(cover, nullptr);
    ASSERT_TRUE(cover->activeInHierarchy());
    ASSERT_EQ(engine::Object::Find(names::kLobbyTip), nullptr);
    cover->GetComponent<engine::ui::Button>()->Press();
    ASSERT_NE(engine::Object::Find(names::kLobbyTip), nullptr);

    // A new player who presses start without choosing plays the first mode: the default one is
    // still locked.
    OpenMenu(10, 0, 0, false);
    ButtonAt(names::kMenuStartButton)->Press();
    EXPECT_EQ(engine::Preferences::GetInt("PlayerGameModel"), 1);
    EXPECT_EQ(engine::Object::Find(names::kLobbyTip), nullptr);
    Frames(1, kFrame);
    EXPECT_EQ(ActiveScene(), names::kSlotMachineScene);
}

// The random choice stays 5 while merely chosen, and comes back with the next menu; the start
// resolves it to mode 2 or 3 before anything reads the mode's row.
TEST_F(ModeChooser, TheRandomChoiceIsShownAsFiveAndPlaysModeTwoOrThree) {
    ScrollViewController* chooser = OpenMenu(10);
    ASSERT_NE(chooser, nullptr);
    chooser->SetGamePlayModel(ScrollViewController::kRandomMode);
    EXPECT_EQ(engine::Preferences::GetInt("PlayerGameModel"), 5);
    EXPECT_EQ(ShownOnModeButton(), (std::vector<int>{4, 5}));
    EXPECT_FALSE(engine::Object::Find(names::kChooseGameModePanel)) << "choosing closes the mode panel";

    std::set<int> played;
    for (int seed = 1; seed <= 12; ++seed) {
        engine::Random::Global().Seed(static_cast<uint64_t>(seed));
        engine::SceneManager::LoadSceneImmediate(names::kMenuIndex);
        Frames(1, kFrame);
        chooser = engine::Object::Find(names::kScrollView)->GetComponent<ScrollViewController>();
        EXPECT_EQ(chooser->selectIndex, 5) << "the next menu restores the random choice";
        EXPECT_EQ(ShownOnModeButton(), (std::vector<int>{4, 5}));
        chooser->onConfirm(1);
        const int mode = engine::Preferences::GetInt("PlayerGameModel");
        EXPECT_TRUE(mode == 2 || mode == 3) << mode;
        played.insert(mode);
        Frames(1, kFrame);  // the menu is left before the next round opens it again
    }
    EXPECT_EQ(played, (std::set<int>{2, 3}));
}

// A brand-new save gets the first medal level's strength, so a new player can play; a player
// who spent it all (and so has been through the lobby's award panel) keeps 0.
TEST_F(ModeChooser, OnlyABrandNewSaveGetsTheFirstGamesStrength) {
    // Opened directly, the menu reads the medal ladder after it starts.
    ASSERT_NE(OpenMenu(-1), nullptr);
    Frames(1, kFrame);
    const int first = tumble::StrengthPanelController::GetPlayerMaxStrength(1);
    ASSERT_GT(first, 0);
    EXPECT_EQ(engine::Preferences::GetInt("MyStrength", -1), first);

    // With the ladder read: a spent balance stays spent, a save without one gets it.
    engine::Preferences::SetInt("MyStrength", 0);
    engine::Preferences::SetInt("playerFristGame", 1);
    engine::SceneManager::LoadSceneImmediate(names::kMenuIndex);
    Frames(2, kFrame);
    EXPECT_EQ(engine::Preferences::GetInt("MyStrength", -1), 0);
    engine::Preferences::DeleteKey("MyStrength");
    engine::Preferences::DeleteKey("playerFristGame");
    engine::SceneManager::LoadSceneImmediate(names::kMenuIndex);
    Frames(2, kFrame);
    EXPECT_EQ(engine::Preferences::GetInt("MyStrength", -1), first);
}

// A player's taps on the laid-out screen, at the middle of each widget: the name field, the mode
// button, a mode of the panel, the start button.
TEST_F(ModeChooser, TapsOnTheScreenChooseAModeTypeANameAndStart) {
    ASSERT_NE(OpenMenu(10, 1), nullptr);
    // The tower mode opens at medal level 4; below it its entry is covered.
    engine::Preferences::SetInt("MadelLevelId", 4);
    tumble::ShopManager::Instance->GetModelLevelIsOpen();
    engine::ui::Canvas::SetScreenSize(1080, 1920);
    engine::ui::Canvas::UpdateLayout();
    auto tap = [](const char* path) {
        engine::Object* o = engine::Object::Find(path);
        ASSERT_NE(o, nullptr) << path;
        const auto corners = o->GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
        const engine::Vector2 centre((corners[0].x + corners[2].x) * 0.5f,
                                     engine::ui::Canvas::screenSize().y - (corners[0].y + corners[2].y) * 0.5f);
        engine::ui::EventSystem::InjectPointer(0, engine::PointerPhase::Down, centre);
        engine::ui::EventSystem::InjectPointer(0, engine::PointerPhase::Up, centre);
    };
    tap("Canvas/NameField");
    engine::ui::EventSystem::InjectText("Pip");
    engine::ui::EventSystem::InjectKey(engine::EditKey::Enter);
    tap("Canvas/ChosseGameModeButton");
    ASSERT_NE(engine::Object::Find(names::kChooseGameModePanel), nullptr) << "the mode button opens the panel";
    tap("Canvas/ChooseGameModePanel/Mode3");
    EXPECT_EQ(engine::Preferences::GetInt("PlayerGameModel"), 3);
    EXPECT_EQ(engine::Object::Find(names::kChooseGameModePanel), nullptr);
    EXPECT_EQ(ShownOnModeButton(), (std::vector<int>{2, 5}));
    tap("Canvas/StartButton");
    EXPECT_EQ(engine::Preferences::GetString("Name"), "Pip");
    Frames(1, kFrame);
    EXPECT_EQ(ActiveScene(), names::kCapsuleStationScene);
    EXPECT_EQ(tumble::SenceName::SenceIndex, names::kStage1Index);
}

TEST_F(ModeChooser, TheModeButtonsReportTheirModeAndModeOneNothing) {
    ASSERT_NE(OpenMenu(10), nullptr);
    const char* expected[] = {"", "event battle_royale_01", "event cannon_brawl_01", "event trick_royale_01",
                              "event random_mode_01", ""};
    for (int type = 1; type <= 6; ++type) {
        host->analytics.clear();
        ScrollViewController::TallyStatistics(type);
        const char* e = expected[type - 1];
        EXPECT_EQ(host->analytics, *e ? std::vector<std::string>{e} : std::vector<std::string>{}) << type;
    }
}

// The whole way from the menu's start button to the stage: first through the pre-match draw
// (the slot machine for the modes whose row asks for it, else the capsule station), left by its
// way to the match, then through the boot scene.
TEST_F(ModeChooser, TheStartButtonReachesTheStageThroughTheBootScene) {
    struct Case {
        int mode;
        const char* leave;  ///< the draw screen's button to the match
        std::vector<std::string> road;
    };
    const Case cases[] = {
        {3, "Canvas/EnterGameButton", {names::kCapsuleStationScene, names::kHuman1Scene, names::kStage1Scene}},
        {1, "Canvas/CloseButton", {names::kSlotMachineScene, names::kLoadingScene, names::kStage1Scene}},
    };
    for (const Case& c : cases) {
        ScrollViewController* chooser = OpenMenu(10, 3);
        ASSERT_NE(chooser, nullptr);
        chooser->SetGamePlayModel(c.mode);
        ButtonAt(names::kMenuStartButton)->Press();
        std::vector<std::string> road;
        for (int n = 0; n < 120 && ActiveScene() != names::kStage1Scene; ++n) {
            Frames(1, kFrame);
            if (road.empty() || road.back() != ActiveScene()) {
                road.push_back(ActiveScene());
                if (road.size() == 1) {
                    engine::ui::Button* leave = ButtonAt(c.leave);
                    ASSERT_NE(leave, nullptr) << c.leave;
                    leave->Press();
                }
            }
        }
        EXPECT_EQ(road, c.road) << "mode " << c.mode;
        EXPECT_EQ(engine::Preferences::GetInt("PlayerGameModel"), c.mode);
    }
}

}  // namespace
