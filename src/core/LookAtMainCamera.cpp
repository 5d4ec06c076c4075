#include "core/LookAtMainCamera.h"

#include "engine/Transform.h"
#include "engine/render/Camera.h"

namespace tumble {

void LookAtMainCamera::Update() {
    engine::Camera* cam = m_Camera.Get();
    if (!cam) {
        // Outside a match there is no controller: keep waiting instead of failing.
        m_Camera = cameras->MatchCamera();
        return;
    }
    transform().LookAt(cam->transform().position());
    engine::Vector3 e = transform().eulerAngles();
    e.x += 90.0f;
    transform().SetEulerAngles(e);
}

}  // namespace tumble
