#include <memory>

#include "../TestWorld.h"
#include "characters/MobileAction.h"
#include "core/AudioController.h"
#include "core/GameData.h"
#include "core/LanguageXML.h"
#include "core/Names.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiObjects.h"
#include "match/GameController.h"
#include "match/MenuSettingView.h"
#include "match/PlayerScore.h"
#include "match/PlayerScoreController.h"
#include "match/SettingsDialog.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Text.h"
#include "scenes/InterfaceBindings.h"

namespace {

using engine::Object;
using tumble::GameData;
using tumble::MenuSettingView;

constexpr float kFrame = 0.02f;
constexpr int kDialogScene = 42;

/// A scene of its own holding the settings dialog (hidden, as the scenes build it).
class SettingsDialog : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        tumble::InstallInterfaceBindings();
        engine::SceneManager::Register(kDialogScene, "DialogScene", [this] {
            ++builds;
            Object::Create(tumble::names::kMainCamera);
            Object* canvas = engine::ui::CreateCanvas();
            // A localised line: its id ends its object's name.
            Object* line = engine::ui::CreateUiObject("place_10600", &canvas->transform());
            line->AddComponent<engine::ui::Text>()->SetText("本场名次");
            view = tumble::BuildSettingsDialog(*canvas);
        });
        engine::SceneManager::LoadSceneImmediate(kDialogScene);
    }
    void TearDown() override {
        // The builder holds this fixture: later tests must not reach it through index 42.
        engine::SceneManager::Unregister(kDialogScene);
        TestWorld::TearDown();
    }
    /// Shows the dialog and lets it start.
    void Open() {
        view->setMemuSettingViewVisible(true);
        Frames(1, kFrame);
    }
    MenuSettingView* view = nullptr;
    int builds = 0;
};

TEST_F(SettingsDialog, StartsFromTheCurrentSettingsWithoutFiringAHandler) {
    GameData::bgVolume = 0.7f;
    GameData::gameEffectVolume = 0.3f;
    GameData::vibrateSwitch = false;
    GameData::qualityIndex = 2;
    GameData::languageIndex = 0;
    GameData::language = tumble::SystemLanguage::ChineseTraditional;  // not what index 0 means
    auto* mobile = Object::Create("Phone")->AddComponent<tumble::MobileAction>();
    Frames(1, kFrame);
    mobile->isUpdate = true;  // a handler would write the switch here
    Open();
    EXPECT_FLOAT_EQ(view->musicSlider->value(), 0.7f);
    EXPECT_FLOAT_EQ(view->effectSlider->value(), 0.3f);
    EXPECT_FALSE(view->vibrationToggle1->isOn());
    EXPECT_TRUE(view->vibrationToggle2->isOn());
    EXPECT_FALSE(view->qualityToggle1->isOn());
    EXPECT_FALSE(view->qualityToggle2->isOn());
    EXPECT_TRUE(view->qualityToggle3->isOn());
    EXPECT_EQ(view->languageDropdown->value(), 0);
    EXPECT_EQ(view->lastLanguage, 0);
    EXPECT_TRUE(mobile->isUpdate);
    EXPECT_EQ(GameData::language, tumble::SystemLanguage::ChineseTraditional);
    EXPECT_FLOAT_EQ(GameData::bgVolume, 0.7f);
}

TEST_F(SettingsDialog, VolumesGoToTheSettingsAndTheAudioControllerAndANextDialogReadsThemBack) {
    auto* audio = Object::Create("Audio")->AddComponent<tumble::AudioController>();
    Open();
    view->musicSlider->SetValue(0.6f);
    view->effectSlider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(GameData::bgVolume, 0.6f);
    EXPECT_FLOAT_EQ(audio->bgVoice, 0.6f);
    EXPECT_FLOAT_EQ(GameData::gameEffectVolume, 0.25f);
    EXPECT_FLOAT_EQ(audio->gameVoice, 0.25f);
    view->qualityToggle2->SetIsOn(true);
    view->vibrationToggle2->SetIsOn(true);
    view->onCancleClick();  // cancel keeps what was changed

    // The next scene's dialog shows the same values.
    engine::SceneManager::LoadSceneImmediate(kDialogScene);
    Open();
    EXPECT_FLOAT_EQ(view->musicSlider->value(), 0.6f);
    EXPECT_FLOAT_EQ(view->effectSlider->value(), 0.25f);
    EXPECT_TRUE(view->qualityToggle2->isOn());
    EXPECT_TRUE(view->vibrationToggle2->isOn());
    EXPECT_FALSE(view->vibrationToggle1->isOn());

    // Nothing is kept past the application's run.
    tumble::ClassStatics::ResetAll();
    EXPECT_FLOAT_EQ(GameData::bgVolume, 0.2f);
    EXPECT_FLOAT_EQ(GameData::gameEffectVolume, 1.0f);
    EXPECT_EQ(GameData::qualityIndex, 0);
    EXPECT_TRUE(GameData::vibrateSwitch);
    EXPECT_EQ(GameData::languageIndex, 1);
}

TEST_F(SettingsDialog, SlidersAreToldApartByName) {
    auto* audio = Object::Create("Audio")->AddComponent<tumble::AudioController>();
    Open();
    Object* other = engine::ui::CreateUiObject("volume", nullptr);
    auto* stray = other->AddComponent<engine::ui::Slider>();
    view->OnSliderValueChange(0.9f, stray);
    EXPECT_FLOAT_EQ(GameData::bgVolume, 0.2f);
    EXPECT_FLOAT_EQ(GameData::gameEffectVolume, 1.0f);

    Object* masterObject = engine::ui::CreateUiObject(MenuSettingView::kMasterSlider, nullptr);
    auto* master = masterObject->AddComponent<engine::ui::Slider>();
    view->OnSliderValueChange(0.4f, master);
    EXPECT_FLOAT_EQ(GameData::bgVolume, 0.4f);
    EXPECT_FLOAT_EQ(GameData::gameEffectVolume, 0.4f);
    EXPECT_FLOAT_EQ(audio->bgVoice, 0.4f);
    EXPECT_FLOAT_EQ(audio->gameVoice, 0.4f);
    EXPECT_FLOAT_EQ(view->musicSlider->value(), 0.4f);
    EXPECT_FLOAT_EQ(view->effectSlider->value(), 0.4f);
}

TEST_F(SettingsDialog, VibrationFollowsTheSwitchesAndReachesTheShaker) {
    auto* mobile = Object::Create("Phone")->AddComponent<tumble::MobileAction>();
    Open();
    // Out of their group, so each step changes exactly the toggle it names.
    view->vibrationToggle1->SetGroup(nullptr);
    view->vibrationToggle2->SetGroup(nullptr);
    struct Step {
        bool first;  ///< toggle 1 (on) or toggle 2 (off)
        bool on;
        bool expected;
    };
    // From vibration on: toggle 2 turned off directly still switches vibration off; toggle 1
    // turned off changes nothing; toggle 1 turned on switches it on.
    const Step steps[] = {{false, false, false}, {true, true, true}, {true, false, true},
                          {false, true, false},  {true, true, true}};
    for (const Step& s : steps) {
        engine::ui::Toggle* t = s.first ? view->vibrationToggle1.Get() : view->vibrationToggle2.Get();
        t->SetIsOnWithoutNotify(!s.on);
        t->SetIsOn(s.on);
        EXPECT_EQ(GameData::vibrateSwitch, s.expected) << s.first << s.on;
        EXPECT_EQ(mobile->isUpdate, s.expected) << s.first << s.on;
    }
}

TEST_F(SettingsDialog, ClickingTheSwitchesInTheirGroupSwitchesVibration) {
    Open();
    view->vibrationToggle2->SetIsOn(true);  // turns toggle 1 off on the way
    EXPECT_FALSE(GameData::vibrateSwitch);
    EXPECT_FALSE(view->vibrationToggle1->isOn());
    view->vibrationToggle1->SetIsOn(true);  // turns toggle 2 off first: still on at the end
    EXPECT_TRUE(GameData::vibrateSwitch);
    EXPECT_FALSE(view->vibrationToggle2->isOn());
}

TEST_F(SettingsDialog, QualityTakesTheToggleTurnedOn) {
    Open();
    view->qualityToggle3->SetIsOn(true);
    EXPECT_EQ(GameData::qualityIndex, 2);
    view->qualityToggle2->SetIsOn(true);
    EXPECT_EQ(GameData::qualityIndex, 1);
    view->qualityToggle2->SetIsOn(false);  // a toggle turning off picks nothing
    EXPECT_EQ(GameData::qualityIndex, 1);
    view->qualityToggle1->SetIsOn(true);
    EXPECT_EQ(GameData::qualityIndex, 0);
}

TEST_F(SettingsDialog, PausesTheMatchWhileShownAndNestsWithTheMatchsOwnPauses) {
    auto* game = Object::Create("Game")->AddComponent<tumble::GameController>();
    Frames(1, kFrame);
    game->isGamePause(true);  // the match paused itself (another view)
    Open();
    EXPECT_EQ(game->pauseCount(), 2);
    view->setMemuSettingViewVisible(true);  // shown again: no second pause
    EXPECT_EQ(game->pauseCount(), 2);
    view->onCancleClick();
    EXPECT_FALSE(view->object().activeSelf());
    EXPECT_EQ(game->pauseCount(), 1);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);  // the other view still holds its pause
    view->onCancleClick();                      // hidden again: the other's pause stays
    EXPECT_EQ(game->pauseCount(), 1);
    game->isGamePause(false);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    // A dialog removed while shown gives its pause back.
    view->setMemuSettingViewVisible(true);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Object::Destroy(&view->object());
    Frames(1, kFrame);
    EXPECT_EQ(game->pauseCount(), 0);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(SettingsDialog, WithoutAMatchTheDialogOnlyShowsAndHides) {
    Open();
    EXPECT_TRUE(view->object().activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    view->onCancleClick();
    EXPECT_FALSE(view->object().activeSelf());
}

TEST_F(SettingsDialog, AConfirmedLanguageReadsTheTablesAgainBeforeTheSceneReloads) {
    tumble::PlayerScoreController::scoreList.push_back(std::make_shared<tumble::PlayerScore>());
    GameData::changeLanguagePath();
    Open();
    const int loads = engine::SceneManager::loadCount();
    view->languageDropdown->SetValue(0);
    EXPECT_EQ(GameData::language, tumble::SystemLanguage::English);
    EXPECT_EQ(GameData::languageIndex, 0);
    EXPECT_EQ(GameData::languagePathPrefix, "");  // not before the confirm
    view->sumitBtn->Press();
    EXPECT_EQ(GameData::languagePathPrefix, "/English");
    EXPECT_FALSE(view->object().activeSelf());

    // The scene loads only once the English table is in; then it is built from scratch.
    std::string textAtReload;
    int frames = 0;
    while (engine::SceneManager::loadCount() == loads && frames < 60) {
        auto it = tumble::LanguageXML::langs.find(10600);
        textAtReload = it != tumble::LanguageXML::langs.end() ? it->second : std::string();
        Frames(1, kFrame);
        ++frames;
    }
    ASSERT_EQ(engine::SceneManager::loadCount(), loads + 1);
    EXPECT_EQ(textAtReload, "Place");
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, kDialogScene);
    EXPECT_EQ(builds, 2);
    EXPECT_TRUE(tumble::PlayerScoreController::scoreList.empty());
    // Only one reload, and the new scene comes up in the new language.
    Frames(30, kFrame);
    EXPECT_EQ(engine::SceneManager::loadCount(), loads + 1);
    Object* line = Object::Find("Canvas/place_10600");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetComponent<engine::ui::Text>()->text(), "Place");
    EXPECT_EQ(Object::Find("LanguageReload"), nullptr);
}

TEST_F(SettingsDialog, ConfirmingTheShownLanguageOrCancellingReloadsNothing) {
    Open();
    const int loads = engine::SceneManager::loadCount();
    view->languageDropdown->SetValue(1);  // the language shown: no change
    view->onSumitClick();
    Frames(30, kFrame);
    EXPECT_EQ(engine::SceneManager::loadCount(), loads);

    // Chosen and cancelled: kept in the settings without a folder change...
    view->setMemuSettingViewVisible(true);
    view->languageDropdown->SetValue(2);
    view->onCancleClick();
    Frames(30, kFrame);
    EXPECT_EQ(engine::SceneManager::loadCount(), loads);
    EXPECT_EQ(GameData::language, tumble::SystemLanguage::ChineseTraditional);
    EXPECT_EQ(GameData::languagePathPrefix, "");
    // ...and the same dialog's later confirm still applies it.
    view->setMemuSettingViewVisible(true);
    view->onSumitClick();
    EXPECT_EQ(GameData::languagePathPrefix, "/ChineseTraditional");
    for (int i = 0; i < 60 && engine::SceneManager::loadCount() == loads; ++i) Frames(1, kFrame);
    EXPECT_EQ(engine::SceneManager::loadCount(), loads + 1);
}

}  // namespace

// Each quality switch sets the renderer's level: no multisampling and a small shadow map at low,
// both up to four samples at high.
TEST_F(SettingsDialog, QualitySwitchesSetTheRenderersLevel) {
    Open();
    struct Case {
        engine::ui::Toggle* toggle;
        int level, samples, shadowMap;
    };
    // The dialog starts on the low switch (index 0): high first, so that low is a change.
    for (const Case& c : {Case{view->qualityToggle3.Get(), 2, 4, 2048}, Case{view->qualityToggle1.Get(), 0, 0, 1024},
                          Case{view->qualityToggle2.Get(), 1, 2, 2048}}) {
        c.toggle->SetIsOn(true);
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.level);
        EXPECT_EQ(engine::QualitySettings::antiAliasing(), c.samples) << c.level;
        EXPECT_EQ(engine::QualitySettings::shadowResolution(), c.shadowMap) << c.level;
    }
}

// The dialog shows a master slider: it starts at the louder volume without firing, and moving it
// moves both volumes and the two other sliders.
TEST_F(SettingsDialog, TheMasterSliderIsShownAndMovesBothVolumes) {
    auto* audio = Object::Create("Audio")->AddComponent<tumble::AudioController>();
    ASSERT_TRUE(view->masterSlider);
    Open();
    EXPECT_TRUE(view->masterSlider->object().activeInHierarchy());
    EXPECT_FLOAT_EQ(view->masterSlider->value(), 1.0f);
    EXPECT_FLOAT_EQ(GameData::bgVolume, 0.2f) << "showing the value fires nothing";
    view->masterSlider->SetValue(0.3f);
    EXPECT_FLOAT_EQ(GameData::bgVolume, 0.3f);
    EXPECT_FLOAT_EQ(GameData::gameEffectVolume, 0.3f);
    EXPECT_FLOAT_EQ(audio->gameVoice, 0.3f);
    EXPECT_FLOAT_EQ(view->musicSlider->value(), 0.3f);
    EXPECT_FLOAT_EQ(view->effectSlider->value(), 0.3f);
}

namespace {

/// Walks up from `hit` to see whether it lies under `owner`.
bool Under(const Object* hit, const Object& owner) {
    for (const Object* o = hit; o; o = o->transform().parent() ? &o->transform().parent()->object() : nullptr)
        if (o == &owner) return true;
    return false;
}

}  // namespace

TEST_F(SettingsDialog, EveryRowOfTheOpenLanguageListIsSeenAndClickedAboveTheButtons) {
    Open();
    engine::ui::Dropdown* dropdown = view->languageDropdown.Get();
    dropdown->Show();
    Frames(1, kFrame);
    ASSERT_TRUE(dropdown->IsExpanded());
    engine::Transform* listTransform = dropdown->transform().Find("Dropdown List");
    ASSERT_NE(listTransform, nullptr);
    Object* list = &listTransform->object();
    ASSERT_EQ(list->transform().childCount(), 3);
    engine::ui::EventSystem::RaycastTopmost({0.0f, 0.0f});  // lays the fresh list out
    for (int i = 0; i < 3; ++i) {
        Object& row = list->transform().GetChild(i)->object();
        const auto corners = row.GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
        const engine::Vector2 centre =
            engine::ui::RectTransformUtility::WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
        Object* hit = engine::ui::EventSystem::RaycastTopmost(centre);
        EXPECT_TRUE(Under(hit, row)) << row.name() << " at " << centre.x << "," << centre.y << " lies under "
                                     << (hit ? hit->name() : std::string("nothing"));
    }
}
