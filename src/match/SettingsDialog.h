#pragma once

namespace engine {
class Object;
}

namespace tumble {

class MenuSettingView;

/// Builds the settings dialog under `canvas`, hidden: music and effects sliders, vibration on
/// and off, three quality levels, the language drop-down, confirm and cancel.
MenuSettingView* BuildSettingsDialog(engine::Object& canvas);

}  // namespace tumble
