#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine::ui {
class Text;
}

namespace tumble {

/// Debug builds only: the frame rate, measured over half a second of real time and shown as
/// "FPS:" with two decimals in green. Owned by its object; the label is a text the scene gives it.
class ShowFPS : public engine::Component {
public:
    float f_UpdateInterval = 0.5f;  ///< s of real time between measurements
    float f_LastInterval = 0.0f;    ///< real time of the last measurement (s since start)
    int i_Frames = 0;               ///< frames since then
    float f_Fps = 0.0f;             ///< the last measured rate (frames/s)
    engine::Handle<engine::ui::Text> label;

    void Start() override;
    void Update() override;

    /// Starts measuring at `now` (s of real time).
    void Begin(float now);
    /// One frame at `now`.
    void Tick(float now);
    /// "FPS:" and the last rate with two decimals.
    std::string Label() const;
};

}  // namespace tumble
