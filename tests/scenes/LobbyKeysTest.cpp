#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "core/Names.h"
#include "core/XmlLoader.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/platform/Input.h"
#include "engine/platform/InterfaceEvents.h"
#include "engine/platform/KeyCode.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "lobby/MainSceneController.h"
#include "host/HostApplication.h"
#include "host/ScriptedHost.h"
#include "lobby/ScrollViewController.h"
#include "lobby/ShopManager.h"
#include "match/MenuSettingView.h"
#include "records/StatisticalDataManager.h"
#include "rewards/AwardItem.h"
#include "rewards/AwardItemController.h"
#include "rewards/MadelLevelController.h"
#include "rewards/awardItemInfo.h"
#include "scenes/Scenes.h"

namespace {

using engine::KeyCode;
using engine::Object;
using engine::ui::EditKey;
using tumble::ScrollViewController;
using tumble::ShopManager;
namespace names = tumble::names;

/// The lobby as a player who has opened every mode finds it, its tables read.
class LobbyKeys : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        tumble::RegisterGameScenes();
        engine::Preferences::SetInt("PubSDKEntered", 1);
        engine::Preferences::SetInt("FristLogin", 1);
        engine::Preferences::SetInt("MyStrength", 10);
        for (int i = 1; i <= 3; ++i) engine::Preferences::SetInt("GameModelCloset" + std::to_string(i), 1);
        auto scripted = std::make_unique<tumble::ScriptedHost>();
        tumble::HostApplication::Install(std::move(scripted));
        tumble::StatisticalDataManager::InitManager();
        engine::SceneManager::LoadSceneImmediate(names::kMenuIndex);
        for (int i = 0; i < 120 && (i < 3 || tumble::XmlLoader::PendingReads() > 0); ++i) Frames(1);
        hub = ShopManager::Instance.Get();
        ASSERT_NE(hub, nullptr);
    }
    /// A key as the window delivers it: into the input state, then to the interface; one frame.
    void Press(KeyCode key, EditKey edit) {
        engine::Input::NewFrame();
        engine::Input::InjectKey(key, true);
        engine::ui::EventSystem::InjectKey(edit);
        Frames(1);
        engine::Input::NewFrame();
        engine::Input::InjectKey(key, false);
        Frames(1);
    }
    Object* Chooser() const { return hub->GameModePanel.Get(); }

    ShopManager* hub = nullptr;
};

// The mode chooser answers Escape by closing without a choice and Return by taking the mode the
// mode button shows (the first mode while none is chosen), closing as a tap on it does.
TEST_F(LobbyKeys, TheModeChooserClosesOnEscapeAndTakesTheShownModeOnReturn) {
    struct Case {
        const char* what;
        int chosenBefore;  ///< 0: nothing chosen yet
        EditKey key;
        int chosenAfter;   ///< ScrollViewController::lastGameModel afterwards
    };
    const Case cases[] = {
        {"Escape with nothing chosen chooses nothing", 0, EditKey::Escape, 0},
        {"Escape keeps the earlier choice", 3, EditKey::Escape, 3},
        {"Return with nothing chosen takes the first mode", 0, EditKey::Enter, 1},
        {"Return takes the chosen mode again", 4, EditKey::Enter, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollViewController* chooser = Object::Find(names::kScrollView)->GetComponent<ScrollViewController>();
        ScrollViewController::lastGameModel = 0;
        if (c.chosenBefore) chooser->SetGamePlayModel(c.chosenBefore);
        hub->opeGamemodelPanel();
        Frames(1);
        ASSERT_TRUE(Chooser()->activeSelf());
        Press(c.key == EditKey::Escape ? KeyCode::Escape : KeyCode::Return, c.key);
        EXPECT_FALSE(Chooser()->activeSelf()) << "the chooser closes";
        EXPECT_EQ(ScrollViewController::lastGameModel, c.chosenAfter);
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name, names::kMenuScene) << "nothing starts";
    }
}

// Escape with the language list open closes the list and leaves the settings dialog open; the
// next Escape closes the dialog.
TEST_F(LobbyKeys, EscapeClosesTheOpenLanguageListBeforeTheSettingsDialog) {
    Object* dialog = hub->settingPanel.Get();
    ASSERT_NE(dialog, nullptr);
    auto* view = dialog->GetComponent<tumble::MenuSettingView>();
    view->setMemuSettingViewVisible(true);
    Frames(2);
    engine::ui::Dropdown* languages = view->languageDropdown.Get();
    ASSERT_NE(languages, nullptr);
    languages->Show();
    Frames(1);
    ASSERT_TRUE(languages->IsExpanded());
    Press(KeyCode::Escape, EditKey::Escape);
    EXPECT_FALSE(languages->IsExpanded()) << "the list closes";
    EXPECT_TRUE(dialog->activeInHierarchy()) << "the dialog stays";
    Press(KeyCode::Escape, EditKey::Escape);
    EXPECT_FALSE(dialog->activeInHierarchy()) << "then the dialog closes";
}

// Return in the level awards claims the lowest award that shows its claim button, one a press;
// with none shown it claims nothing and keeps the panel open.
TEST_F(LobbyKeys, ReturnInTheLevelAwardsClaimsTheLowestClaimShown) {
    tumble::MadelLevelController* medal = tumble::MadelLevelController::Instandce.Get();
    ASSERT_NE(medal, nullptr);
    // Past the first two steps, which both carry an item.
    medal->playerCredit = 150;
    medal->openAwardView();
    Frames(2);
    auto* awards = medal->awardPanel->GetComponent<tumble::AwardItemController>();
    ASSERT_NE(awards, nullptr);
    auto state = [&](int row) {
        return awards->content->transform().GetChild(row)->object().GetComponent<tumble::awardItemInfo>()->m_awarditem.isGetAward;
    };
    ASSERT_EQ(state(0), tumble::AwardItem::kClaimable);
    ASSERT_EQ(state(1), tumble::AwardItem::kClaimable);
    Press(KeyCode::Return, EditKey::Enter);
    EXPECT_EQ(state(0), tumble::AwardItem::kClaimed);
    EXPECT_EQ(state(1), tumble::AwardItem::kClaimable) << "one claim a press";
    Press(KeyCode::Return, EditKey::Enter);
    EXPECT_EQ(state(1), tumble::AwardItem::kClaimed);
    EXPECT_EQ(awards->FirstClaimButton(), nullptr) << "nothing more to claim";
    Press(KeyCode::Return, EditKey::Enter);
    EXPECT_TRUE(medal->awardPanel->activeInHierarchy());
}

// A panel over the lobby takes every press until it closes: a tap beside it reaches nothing of
// the lobby under it (here the statistics button, low on the screen).
TEST_F(LobbyKeys, APanelOverTheLobbyTakesThePressesBesideItUntilItCloses) {
    Object* button = Object::Find(std::string(names::kCanvas) + "/" + names::kDataPanelButton);
    ASSERT_NE(button, nullptr);
    Object* sceneObject = Object::Find(names::kMainSceneController);
    auto* scene = sceneObject ? sceneObject->GetComponent<tumble::MainSceneController>() : nullptr;
    ASSERT_NE(scene, nullptr);
    Object* stats = scene->datapanel.Get();
    ASSERT_NE(stats, nullptr);
    const auto tapStatistics = [&] {
        engine::ui::Canvas::UpdateLayout();
        const engine::Vector2 at =
            engine::ui::RectTransformUtility::WorldToScreenPoint(button->transform().position());
        engine::ui::EventSystem::InjectPointer(0, engine::PointerPhase::Down, at);
        engine::ui::EventSystem::InjectPointer(0, engine::PointerPhase::Up, at);
        Frames(1);
        return stats->activeSelf();
    };
    for (Object* panel : {hub->officeTimeAwardPanel.Get(), hub->GetAwardPanel.Get(), Chooser()}) {
        ASSERT_NE(panel, nullptr);
        SCOPED_TRACE(panel->name());
        panel->SetActive(true);
        Frames(1);
        EXPECT_FALSE(tapStatistics()) << "the statistics opened under the panel";
        panel->SetActive(false);
        Frames(1);
    }
    EXPECT_TRUE(tapStatistics()) << "with no panel over it, the lobby takes its taps";
}

}  // namespace
