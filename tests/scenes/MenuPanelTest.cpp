/*
 * Drives the lobby menu, the match's restart dialog and the settings dialogs by loading a
 * registered scene or building bare objects, stepping frames of fixed length, and then pressing
 * buttons or calling the view's handlers directly. The tests read results from shared statics such
 * as the shop instance, the score list, the scene index and the load count, as well as from the
 * objects themselves. Frames must run between building or loading and the first interaction.
 * Effects checked straight after a press happen inside that call, while movement and scene changes
 * need further frames.
 */
#include <memory>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "core/GameData.h"
#include "core/Names.h"
#include "core/SenceName.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObjects.h"
#include "lobby/MoveUIPanel.h"
#include "lobby/ShopManager.h"
#include "match/GameController.h"
#include "match/MenuSettingView.h"
#include "match/PlayerScore.h"
#include "match/PlayerScoreController.h"
#include "match/ReloadSceneManagerView.h"
#include "scenes/Scenes.h"

namespace {

using engine::Object;
using tumble::MoveUIPanel;
using tumble::ShopManager;
namespace names = tumble::names;

// Seconds per simulated frame, so 50 frames make one second; the frame counts below are chosen
// against this step.
constexpr float kFrame = 0.02f;

// Registers the game scenes before each test so that they can be loaded by build index.
class MenuPanel : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        tumble::RegisterGameScenes();
    }
    static ShopManager* Shop() { return ShopManager::Instance.Get(); }
    // Local x of the sliding panel. The lookup result is dereferenced unchecked, so the menu scene
    // must already be loaded.
    static float PanelX() { return Object::Find(std::string(names::kCanvas) + "/" + names::kMenuPanel)->transform().localPosition().x; }
    // Gives null both when the panel has no such child and when the child carries no button, so a
    // caller can assert on a single pointer.
    static engine::ui::Button* ButtonOnPanel(const char* name) {
        Object* o = Object::Find(std::string(names::kCanvas) + "/" + names::kMenuPanel + "/" + name);
        return o ? o->GetComponent<engine::ui::Button>() : nullptr;
    }
};

TEST_F(MenuPanel, SlidesInOverOneSecondAndOpensTheAwardPanelOnArrival) {
    engine::SceneManager::LoadSceneImmediate(names::kMenuIndex);
    Frames(1, kFrame);
    ASSERT_NE(Shop(), nullptr);
    // The start x is negative. After one frame of 0.02 s the panel must still be left of half that
    // distance, which shows that it slides instead of jumping into place.
    EXPECT_LT(PanelX(), MoveUIPanel::kPanelStartX / 2.0f);
    Frames(24, kFrame);  // half a second in
    EXPECT_GT(PanelX(), MoveUIPanel::kPanelStartX);
    EXPECT_LT(PanelX(), 0.0f);
    EXPECT_EQ(Shop()->awardOpens, 0);
    // 1 + 24 + 30 frames come to 1.1 s, just past the one-second slide, so the panel must rest at
    // exactly 0 and have opened the award panel.
    Frames(30, kFrame);
    EXPECT_FLOAT_EQ(PanelX(), 0.0f);
    EXPECT_EQ(Shop()->awardOpens, 1);
    // Two more seconds at rest must not count a second opening.
    Frames(100, kFrame);
    EXPECT_EQ(Shop()->awardOpens, 1);
}

// The hub sits on its own object, so its counter can still be read once the panel is destroyed.
TEST_F(MenuPanel, APanelGoneBeforeItArrivesNeverOpensTheAwardPanel) {
    auto* shop = Object::Create("Hub")->AddComponent<ShopManager>();
    Object* panel = engine::ui::CreateUiObject("Panel", nullptr, {100.0f, 100.0f}, {-500.0f, 0.0f});
    auto* mover = panel->AddComponent<MoveUIPanel>();
    mover->UIpanel = panel->GetComponent<engine::ui::RectTransform>();
    // Half a second in, the slide is still under way; the 100 frames after the destroy run well
    // past the moment it would have arrived.
    Frames(25, kFrame);
    Object::Destroy(panel);
    Frames(100, kFrame);
    EXPECT_EQ(shop->awardOpens, 0);
}

TEST_F(MenuPanel, TheSettingsButtonOpensTheDialogWithoutPausingAnything) {
    engine::SceneManager::LoadSceneImmediate(names::kMenuIndex);
    Frames(1, kFrame);
    engine::ui::Button* settings = ButtonOnPanel(names::kSettingButton);
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(Shop()->settingPanel.Get(), nullptr);
    EXPECT_FALSE(Shop()->settingPanel->activeSelf());
    settings->Press();
    Frames(1, kFrame);
    EXPECT_TRUE(Shop()->settingPanel->activeSelf());
    // Unlike the match's settings button, the menu's leaves time running at full scale.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    auto* view = Shop()->settingPanel->GetComponent<tumble::MenuSettingView>();
    ASSERT_NE(view, nullptr);
    view->cancelBtn->Press();
    EXPECT_FALSE(Shop()->settingPanel->activeSelf());
}

TEST_F(MenuPanel, TheMissionsButtonClearsTheWarning) {
    // Runs with the warning off and on: the icon starts at scale 0 or 1 to match the flag, and the
    // press must leave both icon and flag cleared either way.
    for (bool shown : {false, true}) {
        // Set before the load, because the menu takes the icon's initial scale from this flag.
        tumble::GameData::isMissonWarnningShow = shown;
        engine::SceneManager::LoadSceneImmediate(names::kMenuIndex);
        Frames(1, kFrame);
        Object* icon = Object::Find(MoveUIPanel::kMissonWarnning);
        ASSERT_NE(icon, nullptr);
        EXPECT_FLOAT_EQ(icon->transform().localScale().x, shown ? 1.0f : 0.0f) << shown;
        ButtonOnPanel(names::kMissonButton)->Press();
        EXPECT_FLOAT_EQ(icon->transform().localScale().x, 0.0f) << shown;
        EXPECT_FALSE(tumble::GameData::isMissonWarnningShow);
    }
}

TEST_F(MenuPanel, TheSettingsSceneOpensTheMenuWithItsDialogShown) {
    engine::SceneManager::LoadSceneImmediate(names::kMenuSettingsIndex);
    Frames(2, kFrame);
    ASSERT_NE(Shop(), nullptr);
    ASSERT_NE(Shop()->settingPanel.Get(), nullptr);
    // Checks the whole parent chain, since a dialog that is active itself would still be invisible
    // under an inactive parent.
    EXPECT_TRUE(Shop()->settingPanel->activeInHierarchy());
}

/// The match's restart dialog.
class RestartDialog : public testutil::TestWorld {};

TEST_F(RestartDialog, ConfirmEmptiesTheScoresAndGoesThroughTheBootSceneToTheSameStage) {
    tumble::RegisterGameScenes();
    auto* game = Object::Create("Game")->AddComponent<tumble::GameController>();
    Object* dialog = Object::Create("Restart");
    auto* view = dialog->AddComponent<tumble::ReloadSceneManagerView>();
    view->uiView = dialog;
    Frames(1, kFrame);
    // Adds one pause, which confirming has to release: the count returns to 0 and the time scale
    // to 1.
    game->isGamePause(true);  // the dialog was opened with the match paused
    tumble::SenceName::SenceIndex = names::kStage2Index;
    tumble::PlayerScoreController::scoreList.push_back(std::make_shared<tumble::PlayerScore>());
    view->onSumitClick();
    EXPECT_TRUE(tumble::PlayerScoreController::scoreList.empty());
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_EQ(game->pauseCount(), 0);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The scene change is seen after a frame, whereas the scores, dialog and pause were already
    // settled when the handler returned.
    Frames(1, kFrame);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, names::kLoadingIndex);
    // The boot scene becomes active, yet the chosen stage index stays untouched.
    EXPECT_EQ(tumble::SenceName::SenceIndex, names::kStage2Index);
}

TEST_F(RestartDialog, CancelOnlyClosesAndResumes) {
    auto* game = Object::Create("Game")->AddComponent<tumble::GameController>();
    Object* dialog = Object::Create("Restart");
    auto* view = dialog->AddComponent<tumble::ReloadSceneManagerView>();
    view->uiView = dialog;
    Frames(1, kFrame);
    game->isGamePause(true);
    // Taken before cancelling, so an unchanged count two frames later proves that no scene was
    // loaded.
    const int loads = engine::SceneManager::loadCount();
    view->onCancleClick();
    Frames(2, kFrame);
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(engine::SceneManager::loadCount(), loads);
}

}  // namespace

namespace {

class MatchSettings : public testutil::TestWorld {};

TEST_F(MatchSettings, TheHudsSettingsButtonPausesTheMatchUntilTheDialogCloses) {
    tumble::RegisterGameScenes();
    engine::SceneManager::LoadSceneImmediate(names::kStage1Index);
    Frames(4, kFrame);
    tumble::GameController* game = tumble::GameController::Instance.Get();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->canvas.Get(), nullptr);
    engine::Transform* canvas = &game->canvas->transform();
    engine::Transform* buttonAt = canvas->Find(names::kSettingButton);
    engine::Transform* viewAt = canvas->Find("MenuSettingView");
    ASSERT_NE(buttonAt, nullptr);
    ASSERT_NE(viewAt, nullptr);
    Object* button = &buttonAt->object();
    auto* view = viewAt->object().GetComponent<tumble::MenuSettingView>();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->object().activeSelf());
    // The stage may already hold pauses after its first frames, so the test compares against this
    // count instead of assuming 0.
    const int before = game->pauseCount();
    button->GetComponent<engine::ui::Button>()->Press();
    Frames(1, kFrame);
    EXPECT_TRUE(view->object().activeSelf());
    EXPECT_EQ(game->pauseCount(), before + 1);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    view->cancelBtn->Press();
    EXPECT_EQ(game->pauseCount(), before);
    // Closing gives back only the dialog's own pause. With before at 0 time runs again at 1; with
    // before at 1 it stays at 0.
    EXPECT_EQ(engine::Time::timeScale(), before > 0 ? 0.0f : 1.0f);
}

}  // namespace

namespace {

class MenuLanguage : public testutil::TestWorld {};

TEST_F(MenuLanguage, EnglishConfirmedInTheMenuComesBackAsTheMenuInEnglish) {
    tumble::RegisterGameScenes();
    engine::SceneManager::LoadSceneImmediate(names::kMenuIndex);
    Frames(2, kFrame);
    ShopManager::Instance->visibleSettingView();
    Frames(1, kFrame);
    auto* view = ShopManager::Instance->settingPanel->GetComponent<tumble::MenuSettingView>();
    view->languageDropdown->SetValue(0);
    view->sumitBtn->Press();
    // Read after the confirm, so the reload has to come in a later frame to be counted.
    const int loads = engine::SceneManager::loadCount();
    // Steps until the count moves, giving up after 60 frames, or 1.2 s; the assertion below then
    // fails if nothing loaded.
    for (int i = 0; i < 60 && engine::SceneManager::loadCount() == loads; ++i) Frames(1, kFrame);
    ASSERT_EQ(engine::SceneManager::loadCount(), loads + 1);
    Frames(5, kFrame);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, names::kMenuIndex);
    EXPECT_EQ(tumble::GameData::languagePathPrefix, "/English");
    ASSERT_NE(ShopManager::Instance.Get(), nullptr);
    // The new menu's dialog starts from the new language and a confirm reloads nothing.
    ShopManager::Instance->visibleSettingView();
    Frames(1, kFrame);
    // Fetched anew through the instance, because the earlier view belonged to the menu that was
    // replaced.
    auto* next = ShopManager::Instance->settingPanel->GetComponent<tumble::MenuSettingView>();
    EXPECT_EQ(next->languageDropdown->value(), 0);
    next->sumitBtn->Press();
    Frames(30, kFrame);
    // Still one load in total: confirming the language already in use leaves the scene alone for
    // the 30 frames watched.
    EXPECT_EQ(engine::SceneManager::loadCount(), loads + 1);
}

}  // namespace
