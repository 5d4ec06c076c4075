/*
 * Swings the object by keeping one angular speed, w, and turning the object about its anchor each
 * frame. Start fixes the swing axis from the release position, so the object must be in place,
 * with its anchor set, before then.
 */
#include "arena/Pendulum.h"

#include <glm/geometric.hpp>

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace tumble {

namespace {
const engine::Vector3 kDown(0.0f, -1.0f, 0.0f);
constexpr float kRadToDeg = 180.0f / 3.1415927f;
}  // namespace

void Pendulum::Start() {
    // The axis is perpendicular to both the arm and gravity. An arm of (1, -1, 0) gives (0, 0,
    // -1), about which a positive turn leads down.
    if (const engine::Object* anchor = m_anchor.Get())
        m_rotateAxis = glm::cross(transform().position() - anchor->transform().position(), kDown);
}

void Pendulum::Update() {
    const engine::Object* anchor = m_anchor.Get();
    // Released straight below its pivot it has no plane to swing in.
    if (!anchor || engine::Math3::Magnitude(m_rotateAxis) == 0.0f) return;
    const engine::Vector3 pivot = anchor->transform().position();
    const engine::Vector3 at = transform().position();
    const float L = engine::Math3::Magnitude(at - pivot);
    if (L <= 0.0f) return;
    float d = engine::Math3::Magnitude(at - engine::Vector3(pivot.x, at.y, pivot.z));
    // Past the lowest point the cross product flips, so d turns negative and gravity slows the
    // swing.
    if (glm::dot(glm::cross(at - pivot, kDown), m_rotateAxis) < 0.0f) d = -d;
    const float dt = engine::Time::deltaTime();
    // d / L is the sine of the angle from vertical. With L = 2, d = 1 and g = 9.8, w gains 2.45
    // rad/s per second. Updating w before it is used below keeps the swing from steadily gaining
    // height.
    w += d / L * g / L * dt;
    // Turn about the pivot: position and facing together.
    const engine::Quaternion turn = engine::Math3::AngleAxis(w * dt * kRadToDeg, engine::Math3::Normalized(m_rotateAxis));
    transform().SetPosition(pivot + turn * (at - pivot));
    transform().SetRotation(turn * transform().rotation());
}

}  // namespace tumble
