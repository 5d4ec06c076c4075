#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine::ui {
class Text;
}

namespace tumble {

/// Counter slider of the lobby: shows collected over needed and fills the slider on its object.
class SliderController : public engine::Component {
public:
    engine::Handle<engine::ui::Text> neednumTxt;

    /// Shows "min/max", sets the slider to min ÷ max and tells whether enough are collected.
    bool SetSliderWidthAndNumber(int min, int max);
};

}  // namespace tumble
