#pragma once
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

float Clamp(float v, float min, float max);
int Clamp(int v, int min, int max);
float Clamp01(float v);
/// a + (b - a) * clamp01(t)
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
/// (v - a) / (b - a) clamped to 0..1; 0 when a == b
float InverseLerp(float a, float b, float v);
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
/// applied z first, then x, then y; a yaw is measured from +z toward +x.
namespace Math3 {
Vector3 Forward();  ///< (0, 0, 1)
Vector3 Up();       ///< (0, 1, 0)
Vector3 Right();    ///< (1, 0, 0)
Quaternion Euler(float xDeg, float yDeg, float zDeg);
Quaternion Euler(const Vector3& deg);
/// Euler angles in degrees, each in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float deg, const Vector3& axis);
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
Vector3 Normalized(const Vector3& v);
float Magnitude(const Vector3& v);
float SqrMagnitude(const Vector3& v);
float Distance(const Vector3& a, const Vector3& b);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal);
Vector3 Project(const Vector3& v, const Vector3& onNormal);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
/// Squared length of the difference below 1e-10.
bool Equal(const Vector3& a, const Vector3& b);
}  // namespace Math3

}  // namespace engine
