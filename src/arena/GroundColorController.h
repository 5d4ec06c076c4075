#pragma once
#include <memory>

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {
class Material;
}

namespace tumble {

/// Makes a floor piece blink before it goes: from the frame after it is added, every 0.5 s of
/// game time the timer counts down; while it reads 5 to 1 the piece fades to grey and black in
/// turn, and at 0 it fades back to its own colour and the blink ends. The component stays on
/// the piece afterwards.
///
/// Added by SceneDownController (ring fall and floor trap), owned by the piece. The piece's
/// renderer gets its own copy of the material, so the ring's other pieces keep theirs.
class GroundColorController : public engine::Component {
public:
    static constexpr float kStep = 0.5f;  ///< s of game time per blink step and per fade

    std::shared_ptr<engine::Material> mater;
    engine::Color color1 = engine::Color::Black();
    engine::Color color2{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Color color3 = engine::Color::White();  ///< the piece's colour when the blink started
    /// Blink steps left; set before the blink starts (the frame after the component is added).
    int timer = 10;

    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Timer();
    void FadeTo(const engine::Color& colour);
};

}  // namespace tumble
