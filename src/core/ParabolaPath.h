#pragma once
#include "engine/Mathf.h"

namespace tumble {

/// Closed-form ballistic path from a start to an end point with its apex `height` above the
/// higher of the two, under a constant vertical `gravity` (negative, units/s²). Only y is
/// vertical; x and z move uniformly. Thrown balls, cannon balls, the aim lines and the missile
/// effect each keep their own; it has no presence in the scene.
///
/// Times are seconds since the start and are not clamped by the getters: past `totalTime` the
/// point goes on down the same parabola (a ball that misses keeps falling until it touches
/// something), negative times run the curve backwards.
class ParabolaPath {
public:
    /// When set, writing `time` clamps it to 0..totalTime. Kept by Init.
    bool isClampStartEnd = false;

    ParabolaPath() = default;
    ParabolaPath(const engine::Vector3& start, const engine::Vector3& end, float height, float gravity);

    /// Recomputes every field but isClampStartEnd; time goes back to 0, position to the start.
    /// A degenerate path (zero gravity or no flight time: both ends level with height 0) has no
    /// start velocity that joins the points; it then gets zero start velocity and
    /// zero times (it starts at rest at the start point), so no user ever sees a NaN.
    void Init(const engine::Vector3& start, const engine::Vector3& end, float height, float gravity);

    /// Exactly the start at t == 0 and exactly the end at t == totalTime.
    engine::Vector3 GetPosition(float t) const;
    engine::Vector3 GetVelocity(float t) const;

    const engine::Vector3& start() const { return m_start; }
    const engine::Vector3& end() const { return m_end; }
    float height() const { return m_height; }
    float gravity() const { return m_gravity; }
    float upTime() const { return m_upTime; }
    float downTime() const { return m_downTime; }
    float totalTime() const { return m_totalTime; }
    /// The apex.
    engine::Vector3 top() const { return GetPosition(m_upTime); }
    const engine::Vector3& velocityStart() const { return m_velocityStart; }
    const engine::Vector3& position() const { return m_position; }
    engine::Vector3 velocity() const { return GetVelocity(m_time); }

    float time() const { return m_time; }
    /// Stores t (clamped to 0..totalTime when isClampStartEnd) and moves position to it.
    void setTime(float t);

private:
    engine::Vector3 m_start{0.0f};
    engine::Vector3 m_end{0.0f};
    float m_height = 0.0f;
    float m_gravity = 0.0f;
    float m_upTime = 0.0f;
    float m_downTime = 0.0f;
    float m_totalTime = 0.0f;
    engine::Vector3 m_velocityStart{0.0f};
    engine::Vector3 m_position{0.0f};
    float m_time = 0.0f;
};

}  // namespace tumble
