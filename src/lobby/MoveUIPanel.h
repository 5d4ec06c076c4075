#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine::ui {
class Button;
class Image;
class RectTransform;
}  // namespace engine::ui

namespace tumble {

/// The main menu's opening: the panel slides in to x = 0 over one second (the award panel opens
/// when it arrives), the globe turns, the video logo pulses, the menu music starts one second in,
/// and the settings and missions buttons open their views.
class MoveUIPanel : public engine::Component {
public:
    static constexpr const char* kMissonWarnning = "MissonWarnning";
    static constexpr float kSlideSeconds = 1.0f;
    /// Where the menu builds the panel: off the screen's left edge.
    static constexpr float kPanelStartX = -1200.0f;
    /// Seconds per full turn of the globe.
    static constexpr float kEarthTurnSeconds = 240.0f;

    engine::Handle<engine::ui::RectTransform> UIpanel;
    engine::Handle<engine::Object> earth;
    engine::Handle<engine::ui::Button> settingBtn;
    engine::Handle<engine::ui::Image> QuenlariImage;
    engine::Handle<engine::ui::Button> missonBtn;
    engine::Handle<engine::Object> MissonWarnningIcon;

    void Awake() override;
    void Start() override;

    /// Slides the panel in; the award panel opens once it has arrived.
    void startGamesView();
    void autoPlayMusic();
    void showMusicView();
    void showMissonView();
};

}  // namespace tumble
