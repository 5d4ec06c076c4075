#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Animator;
}

namespace tumble {

/// The fall-road gear's wheel: shown turning away while the gear sinks, hidden again at the end
/// of its clip.
///
/// Owned by the wheel's object; `instance` is a handle.
class FallGearAnimation : public engine::Component {
public:
    static engine::Handle<FallGearAnimation> instance;
    engine::Handle<engine::Animator> animator;

    void Awake() override;
    /// Adds "AppearEndEvent" at the end of the animator's second clip.
    void Start() override;
    /// Shows the wheel and plays its going-away clip (integer "animation" 1).
    void DisappearAnimation();
    /// Integer "animation" 0.
    void AppearAnimation();
};

}  // namespace tumble
