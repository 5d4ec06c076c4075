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
    /// The box came back under the player while the player held a ball, and the player has
    /// neither stepped out of it nor freed the hands since.
    bool playerInside = false;
    /// Horizontal distance (m) from the box within which the player's body counts as in it: the
    /// box pushes a body it comes back under about a metre aside, against its wall.
    static constexpr float kInsideRadius = 1.5f;

    /// Called by the respawn when the box stands again: notes whether it came back under the
    /// player's held ball in the training.
    void CameBack();
    /// True while the box that came back under the player's held ball waits. The physics reports
    /// the player inside as a touch, but the player did not walk into it: in the training, where
    /// the box comes back where the player took it, a player aiming from there had the held ball
    /// swapped (or the box spent for nothing) at every return, each counted as a box taken. Once
    /// the hands are free the player standing in it takes it; one who steps out takes it on the
    /// next touch.
    bool CameBackUnderPlayer() const { return playerInside; }

    void Awake() override;
    void Update() override;
};

}  // namespace tumble
