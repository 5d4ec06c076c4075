#include "core/ParabolaPath.h"

#include <algorithm>
#include <cmath>

namespace tumble {

ParabolaPath::ParabolaPath(const engine::Vector3& start, const engine::Vector3& end, float height, float gravity) {
    Init(start, end, height, gravity);
}

void ParabolaPath::Init(const engine::Vector3& start, const engine::Vector3& end, float height, float gravity) {
    m_start = start;
    m_end = end;
    m_height = height;
    m_gravity = gravity;
    m_position = start;
    m_time = 0.0f;

    const float top = std::max(start.y, end.y) + height;
    // The rise and the fall each take sqrt(2 h / g); a negative height under the higher end or a
    // gravity of the wrong sign would take the root of a negative number, so those read as level.
    const float k = gravity != 0.0f ? -2.0f / gravity : 0.0f;
    m_upTime = std::sqrt(std::max(0.0f, k * (top - start.y)));
    m_downTime = std::sqrt(std::max(0.0f, k * (top - end.y)));
    m_totalTime = m_upTime + m_downTime;
    if (!(m_totalTime > 0.0f) || !std::isfinite(m_totalTime)) {
        m_upTime = m_downTime = m_totalTime = 0.0f;
        m_velocityStart = engine::Vector3(0.0f);
        return;
    }
    m_velocityStart = engine::Vector3((end.x - start.x) / m_totalTime, -gravity * m_upTime,
                                      (end.z - start.z) / m_totalTime);
}

engine::Vector3 ParabolaPath::GetPosition(float t) const {
    if (t == 0.0f) return m_start;
    // Stepping exactly onto the end gives the end point itself, without rounding.
    if (t == m_totalTime) return m_end;
    return m_start + m_velocityStart * t + engine::Vector3(0.0f, 0.5f * m_gravity * t * t, 0.0f);
}

engine::Vector3 ParabolaPath::GetVelocity(float t) const {
    if (t == 0.0f) return m_velocityStart;
    return m_velocityStart + engine::Vector3(0.0f, m_gravity * t, 0.0f);
}

void ParabolaPath::setTime(float t) {
    if (isClampStartEnd) t = std::clamp(t, 0.0f, m_totalTime);
    m_time = t;
    m_position = GetPosition(m_time);
}

}  // namespace tumble
