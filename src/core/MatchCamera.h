#pragma once
#include <memory>

namespace engine {
class Camera;
class Object;
}  // namespace engine

namespace tumble {

/// Where the camera-facing props find the camera their match or training is seen through. Each
/// match's side (match/, above core) answers for its own match and training controllers; the
/// scene builder and the spawners hand it to the props as they make them. A prop handed none
/// keeps `None()`, which answers nullptr, so camera-facing props simply wait (menu, loading, a
/// training scene not yet set up).
///
/// Main thread only. Shared by the props it was handed to, so it lives as long as they do.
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
    static const std::shared_ptr<const MatchCameraSource>& None();
};

/// Hands `source` to every camera-facing prop under `root` (inactive ones included).
void HandMatchCamera(engine::Object& root, const std::shared_ptr<const MatchCameraSource>& source);

}  // namespace tumble
