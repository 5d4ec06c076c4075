#pragma once
#include "core/MatchCamera.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Mathf.h"
#include "engine/render/Camera.h"

namespace tumble {

/// Keeps a flat prop (a name plate, a marker) turned with the match camera.
class Billborad : public engine::Component {
public:
    engine::Handle<engine::Camera> m_Camera;
    /// Where the camera is found, handed over by whoever makes the prop. Never null.
    std::shared_ptr<const MatchCameraSource> cameras = MatchCameraSource::None();
    /// The prop's facing axis in its own space, set by its template.
    engine::Vector3 Normal{0.0f, 0.0f, 1.0f};
    /// Turns +z onto Normal; made when the prop starts.
    engine::Quaternion direction{1.0f, 0.0f, 0.0f, 0.0f};

    void Start() override;
    void Update() override;
};

}  // namespace tumble
