#pragma once
#include "core/MatchCamera.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Mathf.h"
#include "engine/render/Camera.h"

namespace tumble {

/// Turns a lying label (a quad whose face is its local +y) toward the match camera.
class LookAtMainCamera : public engine::Component {
public:
    engine::Handle<engine::Camera> m_Camera;
    /// Where the match camera is found, handed over by whoever makes the label. Never null.
    std::shared_ptr<const MatchCameraSource> cameras = MatchCameraSource::None();
    engine::Vector3 Normal{0.0f};
    engine::Quaternion direction{1.0f, 0.0f, 0.0f, 0.0f};

    void Update() override;
};

}  // namespace tumble
