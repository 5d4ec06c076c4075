#pragma once
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

/// Scalar helpers with the semantics the game's constants assume.
namespace Mathf {
constexpr float PI = 3.14159265358979f;
constexpr float Deg2Rad = PI / 180.0f;
constexpr float Rad2Deg = 180.0f / PI;
constexpr float Epsilon = 1.401298e-45f;

// The small helpers are defined inline: the limb drives call them many times a physics step.
inline float Clamp(float v, float min, float max) {
    if (v < min) return min;
    if (v > max) return max;
    return v;
}
inline int Clamp(int v, int min, int max) {
    if (v < min) return min;
    if (v > max) return max;
    return v;
}
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
/// a + (b - a) * clamp01(t)
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
/// (v - a) / (b - a) clamped to 0..1; 0 when a == b
inline float InverseLerp(float a, float b, float v) {
    if (a == b) return 0.0f;
    return Clamp01((v - a) / (b - a));
}
/// t - floor(t / length) * length, clamped to [0, length]
float Repeat(float t, float length);
float PingPong(float t, float length);
/// Shortest signed difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
float MoveTowards(float current, float target, float maxDelta);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
float Sign(float v);  ///< 1 for v >= 0, else -1
bool Approximately(float a, float b);
}  // namespace Mathf

/// Vector and rotation helpers. Rotations use the game's convention: Euler angles in degrees
/// applied z first, then x, then y; a yaw is measured from +z toward +x. The small ones are
/// defined inline below the list, as in Mathf.
namespace Math3 {
inline Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
inline Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
inline Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
inline Quaternion AngleAxis(float deg, const Vector3& axis);
/// AngleAxis(yDeg, Up()) * AngleAxis(xDeg, Right()) * AngleAxis(zDeg, Forward()).
inline Quaternion Euler(float xDeg, float yDeg, float zDeg);
inline Quaternion Euler(const Vector3& deg);
/// Euler(xDeg, yDeg, zDeg) from the yaw's own turn `yawTurn` = AngleAxis(yDeg, Up()), made once
/// by callers that turn several pitches by one yaw; the same bits as Euler.
inline Quaternion EulerAfterYaw(const Quaternion& yawTurn, float xDeg, float zDeg);
/// Euler angles in degrees, each in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
/// Rotation whose forward is `forward` and up is as close as possible to `up`.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
float Angle(const Quaternion& a, const Quaternion& b);
/// Unsigned angle in degrees between two vectors; 0 when either is near zero.
float Angle(const Vector3& a, const Vector3& b);
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
/// Unit vector, or zero when the length is below 1e-5.
inline Vector3 Normalized(const Vector3& v);
inline float Magnitude(const Vector3& v);
inline float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
inline float Distance(const Vector3& a, const Vector3& b);
inline Vector3 ClampMagnitude(const Vector3& v, float maxLength);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal);
Vector3 Project(const Vector3& v, const Vector3& onNormal);
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
/// Squared length of the difference below 1e-10.
inline bool Equal(const Vector3& a, const Vector3& b) { return SqrMagnitude(a - b) < 1e-10f; }

inline float Magnitude(const Vector3& v) { return std::sqrt(SqrMagnitude(v)); }

inline Vector3 Normalized(const Vector3& v) {
    const float length = Magnitude(v);
    return length > 1e-5f ? v / length : Vector3(0.0f);
}

inline float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }

inline Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    const float sqr = SqrMagnitude(v);
    if (sqr <= maxLength * maxLength) return v;
    return v * (maxLength / std::sqrt(sqr));
}

inline Quaternion AngleAxis(float deg, const Vector3& axis) {
    const Vector3 unit = Normalized(axis);
    if (unit == Vector3(0.0f)) return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    return glm::angleAxis(deg * Mathf::Deg2Rad, unit);
}

inline Quaternion Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, Up()) * AngleAxis(xDeg, Right()) * AngleAxis(zDeg, Forward());
}

inline Quaternion Euler(const Vector3& deg) { return Euler(deg.x, deg.y, deg.z); }

inline Quaternion EulerAfterYaw(const Quaternion& yawTurn, float xDeg, float zDeg) {
    return yawTurn * AngleAxis(xDeg, Right()) * AngleAxis(zDeg, Forward());
}
}  // namespace Math3

}  // namespace engine
