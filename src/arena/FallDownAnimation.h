#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Material;
}

namespace tumble {

/// The fall-road gear's return: it fades in from transparent over one second.
/// Owned by the gear object.
class FallDownAnimation : public engine::Component {
public:
    static constexpr float kFadeSeconds = 1.0f;

    /// The gear's materials while it fades in (its renderer's own copies unless set).
    std::vector<std::shared_ptr<engine::Material>> materials;

    /// Animator off and renderer on, every material at alpha 0 tweened to 1; `done` runs when
    /// the first material's fade completes (at once when there is no material).
    void AppearAnimation(std::function<void()> done);
};

}  // namespace tumble
