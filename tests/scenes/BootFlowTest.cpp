#include <string>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "core/AudioController.h"
#include "core/GameData.h"
#include "core/LoadingController.h"
#include "core/Names.h"
#include "core/SenceName.h"
#include "core/StayController.h"
#include "core/XmlLoader.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "host/LoginStartView.h"
#include "host/ZQSDKController.h"
#include "scenes/Scenes.h"

namespace {

using tumble::LoadingController;
using tumble::SenceName;
using tumble::StayController;
namespace names = tumble::names;

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kLoadLine = "SenceName.SenceIndex555";

/// A table reader that never finishes: while busy it starts a fresh waiting read every frame,
/// so some read of this pass is always in flight.
class EndlessReader : public tumble::XmlLoader {
public:
    bool busy = true;
    void Update() override {
        if (busy) StartCoroutine(LoadDefaultXmlDataToLang(PackagedPath("GameMode.xml", false), [](pugi::xml_document&) {}));
    }
};

class BootFlow : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        tumble::RegisterGameScenes();
        // A returning player: the cold starts below open the menu (the first run's training
        // has its own tests).
        engine::Preferences::SetInt("FristLogin", 1);
        // Who agreed to the consent panel already (the gate has its own tests).
        engine::Preferences::SetInt("PubSDKEntered", 1);
    }
    static int ActiveIndex() { return engine::SceneManager::GetActiveScene().buildIndex; }
    /// Frames until the active scene is `index`; -1 when it is not reached within `limit`.
    int FramesUntil(int index, int limit = 400) {
        for (int n = 1; n <= limit; ++n) {
            engine::World::Frame(kFrame);
            if (ActiveIndex() == index) return n;
        }
        return -1;
    }
    static LoadingController* Panel() {
        engine::Object* panel = engine::Object::Find(names::kCanvasPanel);
        return panel ? panel->GetComponent<LoadingController>() : nullptr;
    }
    /// A pass through the boot scene from wherever the game is, as the result screen leaves.
    void PassThroughBoot(int target) {
        SenceName::SenceIndex = target;
        engine::SceneManager::LoadSceneImmediate(names::kLoadingIndex);
    }
};

TEST_F(BootFlow, AColdStartCountsFiftyFramesThenOpensTheMenu) {
    EXPECT_LE(engine::Time::targetFrameRate(), 0) << "no frame rate before the boot scene";
    engine::SceneManager::LoadSceneImmediate(names::kLoadingIndex);
    Frames(1, kFrame);
    EXPECT_EQ(engine::Time::targetFrameRate(), 60) << "the boot scene sets the game's frame rate";
    Frames(48, kFrame);
    ASSERT_EQ(ActiveIndex(), names::kLoadingIndex);
    LoadingController* panel = Panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->loadingtext);
    EXPECT_EQ(panel->loadingtext->text(), "99%");
    Frames(1, kFrame);
    EXPECT_EQ(ActiveIndex(), names::kMenuIndex);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, names::kMenuScene);
    EXPECT_EQ(SenceName::SenceIndex, names::kMenuIndex);
    EXPECT_FALSE(tumble::GameData::IsNewPlayerHelp);
    EXPECT_NE(engine::Object::Find(names::kScrollView), nullptr);
}

// The choice between training and menu is made in one place; the switch off sends every run to
// the menu.
TEST_F(BootFlow, FristLoginPicksTrainingOrMenu) {
    struct Case {
        int fristLogin;
        int target;
    };
    const Case cases[] = {{0, names::kTrainingIndex}, {-3, names::kTrainingIndex}, {1, names::kMenuIndex},
                          {2, names::kMenuIndex}};
    for (const Case& c : cases) {
        EXPECT_EQ(LoadingController::ColdStartTarget(c.fristLogin), c.target) << c.fristLogin;
        EXPECT_EQ(LoadingController::ColdStartTarget(c.fristLogin, false), names::kMenuIndex) << c.fristLogin;
    }
    // A whole cold boot per value, the key absent included.
    struct Boot {
        const int* value;
        int scene;
        bool training;
    };
    for (const Boot& b : {Boot{nullptr, names::kTrainingIndex, true}, Boot{&cases[0].fristLogin, names::kTrainingIndex, true},
                          Boot{&cases[2].fristLogin, names::kMenuIndex, false}}) {
        engine::World::Reset();
        tumble::ClassStatics::ResetAll();
        engine::Preferences::DeleteAll();
        engine::Preferences::SetInt("PubSDKEntered", 1);
        if (b.value) engine::Preferences::SetInt("FristLogin", *b.value);
        tumble::GameData::IsNewPlayerHelp = !b.training;
        SenceName::SenceIndex = 0;
        engine::SceneManager::LoadSceneImmediate(names::kLoadingIndex);
        EXPECT_GT(FramesUntil(b.scene), 0) << (b.value ? *b.value : 999);
        EXPECT_EQ(tumble::GameData::IsNewPlayerHelp, b.training);
    }
}

// A fresh save: the consent panel stands before anything else and nothing loads until it is
// answered; a headless run answers it as a player would.
TEST_F(BootFlow, AFreshSaveWaitsAtTheConsentPanelUntilItIsAnswered) {
    engine::Preferences::DeleteKey("PubSDKEntered");
    engine::SceneManager::LoadSceneImmediate(names::kLoadingIndex);
    Frames(120, kFrame);
    EXPECT_EQ(ActiveIndex(), names::kLoadingIndex);
    LoadingController* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->loadingStarted());
    engine::Object* consent = engine::Object::Find(std::string(names::kLoginCanvas) + "/" + names::kLoginStartView +
                                                   "/" + names::kConsentPanel);
    ASSERT_NE(consent, nullptr);
    EXPECT_TRUE(consent->activeInHierarchy());

    ASSERT_TRUE(tumble::LoginStartView::AgreeForHeadlessRun());
    EXPECT_GT(FramesUntil(names::kMenuIndex), 0);
    EXPECT_EQ(engine::Preferences::GetInt("PubSDKEntered"), 1);
}

TEST_F(BootFlow, TheLoadingRoutineRunsOncePerPass) {
    engine::LogCapture log;
    engine::SceneManager::LoadSceneImmediate(names::kLoadingIndex);
    Frames(1, kFrame);
    LoadingController* panel = Panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->loadingStarted());  // the login gate started it
    // The channel login's answer (the second gate), and a routine started by hand, are both
    // turned away.
    auto* channel = engine::Object::Create("ZQSDKController")->AddComponent<tumble::ZQSDKController>();
    EXPECT_EQ(channel->sdkLoginCallBack("{\"code\":4}"), 4);
    panel->StartCoroutine(panel->loading());
    EXPECT_EQ(log.Count(kLoadLine), 1);
    EXPECT_EQ(log.Count("already ran on this pass"), 2);
    const int loads = engine::SceneManager::loadCount();
    EXPECT_GT(FramesUntil(names::kMenuIndex), 0);
    Frames(120, kFrame);
    EXPECT_EQ(engine::SceneManager::loadCount(), loads + 1);
    EXPECT_EQ(ActiveIndex(), names::kMenuIndex);

    // The next pass has its own panel and runs its routine again.
    PassThroughBoot(names::kMenuIndex);
    EXPECT_GT(FramesUntil(names::kMenuIndex), 0);
    EXPECT_EQ(log.Count(kLoadLine), 2);
}

TEST_F(BootFlow, TheMenuWaitsAtOneHundredPercentForTheTablesInFlightUpToTheLimit) {
    struct Case {
        int busyFrames;    ///< frames the stuck reader keeps reading; -1 for ever
        int firstMenuFrame;  ///< the frame the menu opens in
        bool warned;
    };
    // Counting ends in frame 50; the limit is 2 s of real time, 120 frames.
    const Case cases[] = {{0, 50, false}, {80, 82, false}, {-1, 170, true}};
    for (const Case& c : cases) {
        engine::World::Reset();
        tumble::ClassStatics::ResetAll();
        engine::LogCapture log;
        engine::SceneManager::LoadSceneImmediate(names::kLoadingIndex);
        Panel()->settings.readerWaitLimit = 2.0f;
        auto* reader = engine::Object::Create("StuckReader")->AddComponent<EndlessReader>();
        reader->busy = c.busyFrames != 0;
        int frame = 0;
        while (ActiveIndex() != names::kMenuIndex && frame < 400) {
            if (frame == c.busyFrames) reader->busy = false;
            engine::World::Frame(kFrame);
            ++frame;
        }
        EXPECT_NEAR(frame, c.firstMenuFrame, 1) << "busy " << c.busyFrames;
        EXPECT_EQ(log.Contains("still running after"), c.warned) << "busy " << c.busyFrames;
    }
}

TEST_F(BootFlow, ATargetWithNoSceneIsLoggedAndTheMenuOpensInstead) {
    engine::LogCapture log;
    PassThroughBoot(42);
    EXPECT_GT(FramesUntil(names::kMenuIndex), 0);
    EXPECT_TRUE(log.Contains("no scene 42 to load"));
    EXPECT_EQ(SenceName::SenceIndex, names::kMenuIndex);
}

// The road back from a match: the result screen names the menu and loads the boot scene,
// which opens the menu; a match start names a stage, and only then the menu music stops.
TEST_F(BootFlow, TheReturnRoadGoesThroughTheBootSceneAndOnlyAMatchStopsTheMenuMusic) {
    engine::SceneManager::LoadSceneImmediate(names::kLoadingIndex);
    ASSERT_GT(FramesUntil(names::kMenuIndex), 0);
    Frames(70, kFrame);  // the music starts one second after the menu opens
    const engine::Handle<StayController> holder = StayController::Instance;
    ASSERT_TRUE(holder);
    EXPECT_FALSE(holder->isFirst);
    engine::Object* stay = engine::Object::Find(names::kAutoStay);
    ASSERT_NE(stay, nullptr);
    EXPECT_NE(stay->GetComponent<tumble::AudioController>(), nullptr);

    // Menu -> stage 2 -> (result screen) index 1 -> boot scene -> menu, the holder kept.
    PassThroughBoot(names::kStage1Index);
    ASSERT_GT(FramesUntil(names::kStage1Index), 0);
    EXPECT_FALSE(StayController::Instance);
    SenceName::SenceIndex = names::kMenuIndex;
    engine::SceneManager::LoadScene(names::kLoadingIndex);
    ASSERT_GT(FramesUntil(names::kLoadingIndex), 0);
    ASSERT_GT(FramesUntil(names::kMenuIndex), 0);
    Frames(70, kFrame);
    const engine::Handle<StayController> second = StayController::Instance;
    ASSERT_TRUE(second);

    PassThroughBoot(names::kMenuIndex);
    ASSERT_GT(FramesUntil(names::kMenuIndex), 0);
    EXPECT_TRUE(StayController::Instance == second) << "the first holder lives on; a later menu's copy stays idle";

    // A match start with the holder already gone goes on as well.
    second->destoryStay();
    PassThroughBoot(names::kStage2Index);
    EXPECT_GT(FramesUntil(names::kStage2Index), 0);
}

}  // namespace
