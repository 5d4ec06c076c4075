#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine::ui {
class Button;
class Dropdown;
class Slider;
class Toggle;
}  // namespace engine::ui

namespace tumble {

/// The settings dialog: music and effects volumes, vibration, graphics quality and language.
/// Volumes, vibration and quality apply the moment a widget changes (cancel keeps them); a new
/// language applies on confirm: the language folder is recomputed, the language tables are read
/// again and only then the scene is loaded again, so its texts and pictures come up together in
/// the new language. Nothing is stored: every value lives in GameData's class-wide settings.
///
/// Owned by its object (the dialog panel); `instance` is the first dialog made while it lives.
/// While the dialog is shown in a match, the match is paused.
class MenuSettingView : public engine::Component {
public:
    static engine::Handle<MenuSettingView> instance;
    /// Sliders are told apart by their objects' names.
    static constexpr const char* kMasterSlider = "masterSlider";
    static constexpr const char* kMusicSlider = "musicSlider";
    static constexpr const char* kEffectSlider = "effectSlider";

    engine::Handle<engine::ui::Button> sumitBtn;
    engine::Handle<engine::ui::Button> cancelBtn;
    engine::Handle<engine::ui::Slider> masterSlider;
    engine::Handle<engine::ui::Slider> musicSlider;
    engine::Handle<engine::ui::Slider> effectSlider;
    engine::Handle<engine::ui::Toggle> vibrationToggle1;
    engine::Handle<engine::ui::Toggle> vibrationToggle2;
    engine::Handle<engine::ui::Toggle> qualityToggle1;
    engine::Handle<engine::ui::Toggle> qualityToggle2;
    engine::Handle<engine::ui::Toggle> qualityToggle3;
    engine::Handle<engine::ui::Dropdown> languageDropdown;
    /// The language index shown when the dialog started.
    int lastLanguage = 1;

    void Awake() override;
    /// Shows the current settings, then attaches the handlers (so showing them fires none).
    void Start() override;
    void OnDestroy() override;

    void OnSliderValueChange(float value, engine::ui::Slider* slider);
    void OnVToggleValueChanged(engine::ui::Toggle* toggle);
    void OnQToggleValueChanged(engine::ui::Toggle* toggle);
    void OnlanguageDropdownChanged(engine::ui::Dropdown* dropdown, int value);
    /// Applies a language changed since the dialog started, then hides the dialog.
    void onSumitClick();
    void onCancleClick();
    /// Shows or hides the dialog; a match is paused while it is shown. Showing an already shown
    /// dialog (or hiding a hidden one) changes nothing, so the match's pauses stay matched.
    void setMemuSettingViewVisible(bool visible);
    /// Empties the match score list and loads the active scene again.
    static void stautsChangle();

    /// The readers of the bands above this one that a language change reads again beside the
    /// language tables; handed over by the scene that builds the dialog.
    std::function<void(engine::Object& readers)> alsoRead;

    static void ResetStatics();

private:
    bool pauseHeld_ = false;
};

/// Reads the language tables and the other tables of the language folder again, then loads the
/// active scene again and localises the new scene from its main camera. Lives on its own object,
/// which it removes when done.
class LanguageReload : public engine::Component {
public:
    /// The readers of the bands above this one (the bots' names, the missions), started on the
    /// reload's object beside its own; handed over by the settings dialog that asked for it.
    std::function<void(engine::Object& readers)> alsoRead;

    void Start() override;
    void Update() override;

private:
    /// Frames waited for the reader's first read before the scene loads without it.
    static constexpr int kMaxIdleFrames = 10;
    bool started_ = false;
    bool sawReads_ = false;
    int idleFrames_ = 0;
    /// The scene load count when the reload was asked for (-1: not yet).
    int reloadAt_ = -1;
};

}  // namespace tumble
