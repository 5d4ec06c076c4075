/*
 * Computes the scalar easing and angle helpers and the vector and quaternion operations built
 * beside them. Nothing is kept between calls: SmoothDamp's spring speed lives in the caller's
 * `velocity`, which has to be handed back on the next step. Angles are degrees at the interface
 * and radians inside the trigonometry. Degenerate directions get a fixed answer, such as the
 * identity rotation for a zero vector, so that no division by a zero length spreads NaN.
 */
#include "engine/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace Mathf {

// floor, unlike truncation, wraps negatives upward: Repeat(-30, 360) = -30 + 360 = 330. `length`
// must be above 0.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float PingPong(float t, float length) {
    // One full swing is 2 * length. With length 3, t = 4 gives 3 - |4 - 3| = 2, already on the way
    // back.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
    // From 350 to 10, Repeat(-340) is 20; from 10 to 350 it is 340, which becomes -20.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself avoids stepping past it. A negative maxDelta fails this test and
    // moves away from the target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// Critically damped spring, integrated with the usual exp(-x) approximation.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    // No time passed, so `velocity` stays untouched too.
    if (deltaTime <= 0.0f) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float goal = target;
    // Limiting the distance the spring sees limits its speed; a far target is replaced by a nearer
    // one in shiftedTarget.
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float shiftedTarget = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = shiftedTarget + (change + temp) * decay;
    // Never overshoot the goal.
    if ((goal - current > 0.0f) == (output > goal)) {
        // Clearing the speed as well keeps the next call from carrying on past the goal.
        output = goal;
        velocity = 0.0f;
    }
    return output;
}

float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

// The tolerance scales with the larger value: near 1000 it is about 0.001. The Epsilon term keeps
// it above zero, so two zeros pass the strict comparison.
bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

}  // namespace Mathf

namespace Math3 {
namespace {

// fmod keeps the sign of its input, so -90 stays -90 until 360 is added, giving 270.
float WrapDegrees(float deg) {
    float wrapped = std::fmod(deg, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    if (wrapped >= 360.0f) wrapped = 0.0f;  // -tiny + 360 rounds to 360
    return wrapped;
}

// Any unit vector perpendicular to the unit vector v.
Vector3 AnyPerpendicular(const Vector3& v) {
    // Crossing with a nearly parallel axis would give a vector too short to normalize well, so Up
    // replaces Right once v leans toward x.
    const Vector3 other = std::fabs(v.x) < 0.9f ? Right() : Up();
    return glm::normalize(glm::cross(v, other));
}

}  // namespace

// For R = Ry(y) Rx(x) Rz(z) the matrix entries are (row, column):
//   (1,2) = -sin x, (0,2) = sin y cos x, (2,2) = cos y cos x,
//   (1,0) = cos x sin z, (1,1) = cos x cos z; with cos x = 0: (0,0) = cos y, (2,0) = -sin y.
Vector3 EulerAngles(const Quaternion& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const auto at = [&m](int row, int col) { return m[col][row]; };  // glm is column-major
    // A square root is never negative, so the pitch lies in -90..90 before wrapping; -30 is
    // returned as 330.
    const float cosX = std::sqrt(at(0, 2) * at(0, 2) + at(2, 2) * at(2, 2));
    const float x = std::atan2(-at(1, 2), cosX);
    float y = 0.0f;
    float z = 0.0f;
    if (cosX > 1e-6f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Looking straight up or down: only y + z (or y - z) is defined; put it all in y.
        y = std::atan2(-at(2, 0), at(0, 0));
    }
    return {WrapDegrees(x * Mathf::Rad2Deg), WrapDegrees(y * Mathf::Rad2Deg), WrapDegrees(z * Mathf::Rad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = Normalized(forward);
    if (f == Vector3(0.0f)) return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    const Vector3 right = Normalized(glm::cross(up, f));
    // Up parallel to forward: no preferred roll, so take the shortest turn from +z.
    if (right == Vector3(0.0f)) return FromToRotation(Forward(), f);
    // f and right are perpendicular unit vectors, so their cross product needs no normalizing.
    const Vector3 trueUp = glm::cross(f, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = Normalized(from);
    const Vector3 b = Normalized(to);
    if (a == Vector3(0.0f) || b == Vector3(0.0f)) return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    const float d = glm::dot(a, b);
    if (d >= 1.0f - 1e-6f) return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    // For opposite vectors the cross product vanishes and names no axis; a half turn about a
    // perpendicular one does the job.
    if (d <= -1.0f + 1e-6f) return glm::angleAxis(Mathf::PI, AnyPerpendicular(a));
    const Vector3 axis = glm::cross(a, b);
    // This is the wanted quaternion scaled by 2 cos(half angle), so normalizing halves the angle
    // without trigonometry. At 90 degrees d = 0 and w becomes 0.707, cos 45.
    return glm::normalize(Quaternion(1.0f + d, axis.x, axis.y, axis.z));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return glm::slerp(a, b, Mathf::Clamp01(t)); }

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    // Equal rotations would divide by zero below.
    if (angle == 0.0f) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    const Quaternion rel = glm::conjugate(glm::normalize(a)) * glm::normalize(b);
    // q and -q are the same rotation; fabs on w picks the shorter turn, keeping the result within
    // 0..180.
    const float sinHalf = glm::length(Vector3(rel.x, rel.y, rel.z));
    return 2.0f * std::atan2(sinHalf, std::fabs(rel.w)) * Mathf::Rad2Deg;
}

float Angle(const Vector3& a, const Vector3& b) {
    if (std::sqrt(SqrMagnitude(a) * SqrMagnitude(b)) < 1e-15f) return 0.0f;
    return std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)) * Mathf::Rad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // From +z to +x about +y is +90. A zero cross product counts as positive, since Sign(0) is 1.
    return Angle(from, to) * Mathf::Sign(glm::dot(axis, glm::cross(from, to)));
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) {
    // Dividing by the squared length lets `normal` have a length other than 1.
    const float sqr = SqrMagnitude(normal);
    if (sqr < Mathf::Epsilon) return v;
    return v - normal * (glm::dot(v, normal) / sqr);
}

Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    const float sqr = SqrMagnitude(onNormal);
    if (sqr < Mathf::Epsilon) return Vector3(0.0f);
    return onNormal * (glm::dot(v, onNormal) / sqr);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    const Vector3 delta = target - current;
    const float sqr = SqrMagnitude(delta);
    // Squaring loses the sign of maxDelta, hence its own check; a negative one moves away from the
    // target.
    if (sqr == 0.0f || (maxDelta >= 0.0f && sqr <= maxDelta * maxDelta)) return target;
    return current + delta * (maxDelta / std::sqrt(sqr));
}

}  // namespace Math3
}  // namespace engine
