#pragma once

namespace engine {
class Camera;
}

namespace tumble {

/// The camera the current match or training is seen through: the training controller's in the
/// training scene, else the match controller's. nullptr wherever neither exists (menu, loading,
/// a training scene not yet set up), so camera-facing props simply wait.
engine::Camera* FindMatchCamera();

/// Where FindMatchCamera looks. The match side (match/, above core) answers for the match and
/// training controllers, and the scene builder hands its answers over as it builds a stage; a
/// stage without a match keeps `None()`, whose empty slots answer nullptr. Each match-side slot
/// answers nullptr while its controller is absent.
struct MatchCameraSources {
    engine::Camera* (*match)() = nullptr;     ///< the match controller's camera
    engine::Camera* (*training)() = nullptr;  ///< the training controller's camera

    /// The sources the current stage was handed.
    static const MatchCameraSources& Get() { return *current_; }
    /// Hands `sources` over until the next stage's builder hands over its own. Not owned; the set
    /// must outlive every scene.
    static void Use(const MatchCameraSources& sources);
    /// The stand-in for a stage without a match: both slots empty.
    static const MatchCameraSources& None();

private:
    static const MatchCameraSources* current_;
};

}  // namespace tumble
