#include "match/MenuSettingView.h"

#include <algorithm>
#include <string>

#include "characters/MobileAction.h"
#include "core/AudioController.h"
#include "core/ClassStatics.h"
#include "core/GameData.h"
#include "core/LanguageTool.h"
#include "core/LanguageXML.h"
#include "core/LoadGameModeXML.h"
#include "core/LoadingTipsXML.h"
#include "core/Names.h"
#include "core/XmlLoader.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "records/ShopXMLloadManager.h"
#include "match/GameController.h"
#include "match/PlayerScoreController.h"
#include "records/BuffDataLoader.h"

namespace tumble {

engine::Handle<MenuSettingView> MenuSettingView::instance;
static const ClassStatics::Registrar kStaticsMenuSettingView{"MenuSettingView", &MenuSettingView::ResetStatics};


namespace {
constexpr const char* kTag = "Settings";
constexpr const char* kLanguageReloadObject = "LanguageReload";
}  // namespace

void MenuSettingView::Awake() {
    if (!instance) instance = this;
}

void MenuSettingView::OnDestroy() {
    // A dialog removed while shown gives its pause back.
    if (pauseHeld_) {
        pauseHeld_ = false;
        if (GameController* game = GameController::Instance.Get()) game->isGamePause(false);
    }
}

void MenuSettingView::Start() {
    using engine::ui::Slider;
    using engine::ui::Toggle;
    if (Slider* s = musicSlider.Get()) s->SetValueWithoutNotify(GameData::bgVolume);
    if (Slider* s = effectSlider.Get()) s->SetValueWithoutNotify(GameData::gameEffectVolume);
    // The master slider moves both volumes to its value; it starts at the louder of the two.
    if (Slider* s = masterSlider.Get()) s->SetValueWithoutNotify(std::max(GameData::bgVolume, GameData::gameEffectVolume));
    if (engine::ui::Dropdown* d = languageDropdown.Get()) d->SetValueWithoutNotify(GameData::languageIndex);
    lastLanguage = GameData::languageIndex;
    if (Toggle* t = vibrationToggle1.Get()) t->SetIsOnWithoutNotify(GameData::vibrateSwitch);
    if (Toggle* t = vibrationToggle2.Get()) t->SetIsOnWithoutNotify(!GameData::vibrateSwitch);
    Toggle* quality[3] = {qualityToggle1.Get(), qualityToggle2.Get(), qualityToggle3.Get()};
    for (int i = 0; i < 3; ++i)
        if (quality[i]) quality[i]->SetIsOnWithoutNotify(i == GameData::qualityIndex);

    // Only now the handlers: showing the settings above must not count as a change.
    engine::Handle<MenuSettingView> self(this);
    if (engine::ui::Button* b = sumitBtn.Get()) b->onClick.AddListener([self] {
        if (MenuSettingView* v = self.Get()) v->onSumitClick();
    });
    if (engine::ui::Dropdown* d = languageDropdown.Get()) {
        engine::Handle<engine::ui::Dropdown> dh(d);
        d->onValueChanged.AddListener([self, dh](int value) {
            if (MenuSettingView* v = self.Get()) v->OnlanguageDropdownChanged(dh.Get(), value);
        });
    }
    for (Slider* s : {masterSlider.Get(), musicSlider.Get(), effectSlider.Get()}) {
        if (!s) continue;
        engine::Handle<Slider> sh(s);
        s->onValueChanged.AddListener([self, sh](float value) {
            if (MenuSettingView* v = self.Get()) v->OnSliderValueChange(value, sh.Get());
        });
    }
    for (Toggle* t : {vibrationToggle1.Get(), vibrationToggle2.Get()}) {
        if (!t) continue;
        engine::Handle<Toggle> th(t);
        t->onValueChanged.AddListener([self, th](bool) {
            if (MenuSettingView* v = self.Get()) v->OnVToggleValueChanged(th.Get());
        });
    }
    for (Toggle* t : quality) {
        if (!t) continue;
        engine::Handle<Toggle> th(t);
        t->onValueChanged.AddListener([self, th](bool) {
            if (MenuSettingView* v = self.Get()) v->OnQToggleValueChanged(th.Get());
        });
    }
}

void MenuSettingView::OnSliderValueChange(float value, engine::ui::Slider* slider) {
    if (!slider) return;
    AudioController* audio = AudioController::instance.Get();
    const std::string& name = slider->object().name();
    if (name == kMusicSlider) {
        GameData::bgVolume = value;
        if (audio) {
            audio->bgVoice = value;
            audio->changeBGVolume();
        }
    } else if (name == kEffectSlider) {
        GameData::gameEffectVolume = value;
        if (audio) {
            audio->gameVoice = value;
            audio->changeActMusicVolume();
        }
    } else if (name == kMasterSlider) {
        GameData::bgVolume = value;
        GameData::gameEffectVolume = value;
        if (engine::ui::Slider* s = musicSlider.Get()) s->SetValueWithoutNotify(value);
        if (engine::ui::Slider* s = effectSlider.Get()) s->SetValueWithoutNotify(value);
        if (audio) {
            audio->bgVoice = value;
            audio->gameVoice = value;
            audio->changeBGVolume();
            audio->changeActMusicVolume();
        }
    }
}

void MenuSettingView::OnVToggleValueChanged(engine::ui::Toggle* toggle) {
    if (!toggle) return;
    if (toggle != vibrationToggle1.Get()) {
        GameData::vibrateSwitch = false;
    } else if (toggle->isOn()) {
        GameData::vibrateSwitch = true;
    }
    if (MobileAction* mobile = MobileAction::instance.Get()) mobile->isUpdate = GameData::vibrateSwitch;
}

void MenuSettingView::OnQToggleValueChanged(engine::ui::Toggle* toggle) {
    if (!toggle || !toggle->isOn()) return;
    const int index = toggle == qualityToggle1.Get() ? 0 : toggle == qualityToggle2.Get() ? 1 : 2;
    engine::QualitySettings::SetQualityLevel(index);
    GameData::qualityIndex = index;
}

void MenuSettingView::OnlanguageDropdownChanged(engine::ui::Dropdown*, int value) {
    switch (value) {
        case 0: GameData::language = SystemLanguage::English; break;
        case 1: GameData::language = SystemLanguage::ChineseSimplified; break;
        case 2: GameData::language = SystemLanguage::ChineseTraditional; break;
        default: break;
    }
    GameData::languageIndex = value;
}

void MenuSettingView::onSumitClick() {
    if (lastLanguage != GameData::languageIndex) {
        GameData::changeLanguagePath();
        GameData::SaveLanguageChoice();
        lastLanguage = GameData::languageIndex;
        // The tables are read first and the scene loaded once they are in, so no text of the
        // new scene is localised from the old language's table.
        if (!engine::Object::Find(kLanguageReloadObject))
            engine::Object::Create(kLanguageReloadObject)->AddComponent<LanguageReload>()->alsoRead = alsoRead;
    }
    setMemuSettingViewVisible(false);
}

void MenuSettingView::onCancleClick() { setMemuSettingViewVisible(false); }

void MenuSettingView::setMemuSettingViewVisible(bool visible) {
    object().SetActive(visible);
    if (visible == pauseHeld_) return;
    GameController* game = GameController::Instance.Get();
    if (!game) return;
    pauseHeld_ = visible;
    game->isGamePause(visible);
}

void MenuSettingView::stautsChangle() {
    PlayerScoreController::scoreList.clear();
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex);
}

void MenuSettingView::ResetStatics() { instance.Reset(); }

void LanguageReload::Start() {
    engine::Log::Info(kTag, "language changed: reading the language tables again");
    // Every table the menu and the match show from the language folder: the texts, the mode
    // tips, the catalogue, the buffs' descriptions, the loading tips and the bots' names; and
    // the missions, whose device copy takes its descriptions from the language folder when it
    // is read again.
    object().AddComponent<LanguageXML>();
    object().AddComponent<LoadGameModeXML>();
    object().AddComponent<ShopXMLloadManager>();
    object().AddComponent<BuffDataLoader>();
    object().AddComponent<LoadingTipsXML>();
    if (alsoRead) alsoRead(object());
    started_ = true;
}

void LanguageReload::Update() {
    if (!started_) return;
    if (reloadAt_ >= 0) {
        // The scene built again: localise it, texts and pictures in one pass, and go.
        if (engine::SceneManager::loadCount() == reloadAt_) return;
        started_ = false;
        if (engine::Object* camera = engine::Object::Find(names::kMainCamera)) camera->AddComponent<LanguageTool>();
        else engine::Log::Warn(kTag, std::string("no \"") + names::kMainCamera + "\" to localise the reloaded scene from");
        engine::Object::Destroy(&object());
        return;
    }
    // The reader's waiting reads start in its Start and finish in a later frame; a read that
    // fails finishes too (logged by the reader), and the scene then loads with what was read.
    if (XmlLoader::PendingReads() > 0) {
        sawReads_ = true;
        return;
    }
    if (!sawReads_ && ++idleFrames_ < kMaxIdleFrames) return;
    // Kept through the load to localise the scene that comes.
    engine::Object::DontDestroyOnLoad(&object());
    reloadAt_ = engine::SceneManager::loadCount();
    MenuSettingView::stautsChangle();
}

}  // namespace tumble
