#pragma once

namespace engine {
class Camera;
}

namespace tumble {

/// The camera the current match or training is seen through: the training controller's in the
/// training scene, else the match controller's. nullptr wherever neither exists (menu, loading,
/// a training scene not yet set up), so camera-facing props simply wait.
engine::Camera* FindMatchCamera();

/// Where FindMatchCamera looks. The match and training controllers (match/, above core) fill
/// these during static initialisation, beside their class-wide fields; an empty slot means the
/// program has no such controller. Each filled slot answers nullptr while its controller is absent.
struct MatchCameraSources {
    engine::Camera* (*match)() = nullptr;     ///< the match controller's camera
    engine::Camera* (*training)() = nullptr;  ///< the training controller's camera
    static MatchCameraSources& Get();
};

}  // namespace tumble
