#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine::ui {
class Image;
}

namespace tumble {

/// An eased progress bar: the fill of the child "ProgressBar" follows the target each frame.
class ProgressController : public engine::Component {
public:
    engine::Handle<engine::ui::Image> Progressbar;
    float percent = 0.0f;
    float toPercent = 0.0f;
    float changeTime = 1.0f;

    void Start() override;
    void Update() override;
    void setPercent(float p, float time);
};

}  // namespace tumble
