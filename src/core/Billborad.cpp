#include "core/Billborad.h"

#include "engine/Transform.h"

namespace tumble {

void Billborad::Start() {
    m_Camera = cameras->Current();
    direction = engine::Math3::FromToRotation(engine::Vector3(0, 0, 1), Normal);
}

void Billborad::Update() {
    // The camera can change during a match (the tower's view), so it is looked up every frame.
    m_Camera = cameras->Current();
    engine::Camera* cam = m_Camera.Get();
    if (!cam) return;
    transform().SetRotation(cam->transform().rotation() * direction);
}

}  // namespace tumble
