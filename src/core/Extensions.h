#pragma once
#include <cstdint>
#include <string>

#include "engine/Mathf.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class Collision;
class Rigidbody;
}  // namespace engine

namespace tumble {

/// Vector helpers and the guarded force calls every limb drive goes through. Stateless.
class Extensions {
public:
    static engine::Vector3 ZeroY(const engine::Vector3& v) { return {v.x, 0.0f, v.z}; }
    static engine::Vector3 SetX(const engine::Vector3& v, float x) { return {x, v.y, v.z}; }
    static engine::Vector3 SetY(const engine::Vector3& v, float y) { return {v.x, y, v.z}; }
    static engine::Vector3 SetZ(const engine::Vector3& v, float z) { return {v.x, v.y, z}; }
    static engine::Vector2 To2D(const engine::Vector3& v) { return {v.x, v.z}; }
    /// Turns p by `radians` from the x axis toward the y axis.
    static engine::Vector2 Rotate(const engine::Vector2& p, float radians);
    /// Kept for callers of the old interface; does nothing.
    static void SetVector3(engine::Vector3& /*v*/, float /*x*/, float /*y*/, float /*z*/) {}

    // A limb drive can produce NaN or huge vectors when a body is squeezed or teleported; handing
    // them to the simulation would blow the whole ragdoll apart, so they are dropped with a log
    // line instead. The limits are strict: a vector exactly at the limit is applied.
    /// Refuses a NaN component or a squared length above 2.5e11.
    static void SafeAddForce(engine::Rigidbody& body, const engine::Vector3& force,
                             engine::ForceMode mode = engine::ForceMode::Force);
    /// Refuses a NaN component or a squared length above 1e10.
    static void SafeAddTorque(engine::Rigidbody& body, const engine::Vector3& torque,
                              engine::ForceMode mode = engine::ForceMode::Force);
    /// The force test of SafeAddForce, then refuses a non-finite position or one whose squared
    /// length is above 2.5e11.
    static void SafeAddForceAtPosition(engine::Rigidbody& body, const engine::Vector3& force,
                                       const engine::Vector3& position,
                                       engine::ForceMode mode = engine::ForceMode::Force);
    /// Vectors the three calls above have refused since the process started (or since the last
    /// ClassStatics::ResetAll): the soak reads it to tell a stray refusal from a body that
    /// keeps blowing up. Main thread only, like the calls it counts.
    static int64_t RefusedCount();

    /// (normal speed, tangential speed, impulse length) of a contact report: the contact whose
    /// normal has the largest positive component of the relative velocity wins (earlier on ties);
    /// 0, 0 when none is positive. `body` is not used.
    static engine::Vector3 GetNormalTangentVelocitiesAndImpulse(const engine::Collision& collision,
                                                                const engine::Rigidbody* body = nullptr);
    /// The report's total impulse, turned to point along the first contact's normal. The report
    /// must hold at least one contact (zero otherwise).
    static engine::Vector3 GetImpulse(const engine::Collision& collision);

    /// The text form of a vector in log lines: "(x, y, z)" with two decimals.
    static std::string ToText(const engine::Vector3& v);
};

/// Wrapping of periodic values.
class MathUtils {
public:
    /// value - floor(value / size) * size: in [0, size) for size > 0.
    static float Wrap(float value, float size);
    /// value - floor(value / size + 0.5) * size: in [-size/2, size/2).
    static float WrapSigned(float value, float size);
    static engine::Vector3 Wrap(const engine::Vector3& value, const engine::Vector3& size);
    static engine::Vector3 WrapSigned(const engine::Vector3& value, const engine::Vector3& size);
};

/// Segment geometry.
class Math3d {
public:
    /// The point of segment a–b nearest to the projection of p onto the line (a when a equals b).
    static engine::Vector3 ProjectPointOnLineSegment(const engine::Vector3& a, const engine::Vector3& b,
                                                     const engine::Vector3& p);
};

}  // namespace tumble
