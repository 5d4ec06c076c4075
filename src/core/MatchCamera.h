#pragma once

namespace engine {
class Camera;
class Object;
}  // namespace engine

namespace tumble {

/// Where the camera-facing props find the camera the current match or training is seen
/// through. The match side (match/, above core) answers for the match and training controllers;
/// the scene builder and the spawners hand its answer to the props as they make them. A prop
/// handed none keeps `None()`, which answers nullptr, so camera-facing props simply wait (menu,
/// loading, a training scene not yet set up).
///
/// Main thread only. A handed source outlives the scene it was handed to.
class MatchCameraSource {
public:
    virtual ~MatchCameraSource() = default;

    /// The match controller's camera; nullptr while there is none.
    virtual engine::Camera* MatchCamera() const { return nullptr; }
    /// The training controller's camera; nullptr while there is none.
    virtual engine::Camera* TrainingCamera() const { return nullptr; }
    /// The training controller's camera in the training scene, else the match controller's.
    engine::Camera* Current() const;

    /// The stand-in for a scene without a match: no camera.
    static const MatchCameraSource& None();
};

/// Hands `source` to every camera-facing prop under `root` (inactive ones included).
void HandMatchCamera(engine::Object& root, const MatchCameraSource& source);

}  // namespace tumble
