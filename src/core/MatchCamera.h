#pragma once

namespace engine {
class Camera;
}

namespace tumble {

/// The camera the current match or training is seen through: the training controller's in the
/// training scene, else the match controller's. nullptr wherever neither exists (menu, loading,
/// a training scene not yet set up), so camera-facing props simply wait.
engine::Camera* FindMatchCamera();

}  // namespace tumble
