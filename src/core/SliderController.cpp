#include "core/SliderController.h"

#include <string>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace tumble {

bool SliderController::SetSliderWidthAndNumber(int min, int max) {
    if (auto* text = neednumTxt.Get()) text->SetText(std::to_string(min) + "/" + std::to_string(max));
    // max 0 never comes from the lobby; the slider is left alone rather than fed a division by zero.
    if (auto* slider = GetComponent<engine::ui::Slider>(); slider && max != 0)
        slider->SetValue(static_cast<float>(min) / static_cast<float>(max));
    return min >= max;
}

}  // namespace tumble
