#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Object;
}

namespace tumble {

/// The watcher on the root of each magic box: once the opening has played through, or once the
/// box has fallen out of the world, it hands the box back to the catch manager for its respawn.
///
/// Owned by the box root; `bone` is a handle to the touchable part two levels below.
class MagicBoxController : public engine::Component {
public:
    static constexpr float kOpenedTime = 1.01f;  ///< normalised time of the opening state

    engine::Handle<engine::Object> bone;

    void Awake() override;
    void Update() override;
};

}  // namespace tumble
