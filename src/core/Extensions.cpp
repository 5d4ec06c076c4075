/*
 * Supplies vector arithmetic, contact readings and force calls that test their input before it
 * reaches a body. The three Safe calls share one pattern: a failed test goes to Refused, which
 * counts and logs it, and the body is left untouched. The refusal counter is the one piece of
 * changing state here, and its registrar sets it back to 0.
 */
#include "core/Extensions.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/ClassStatics.h"
#include "engine/Log.h"
#include "engine/physics/Rigidbody.h"

namespace tumble {

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kMaxForceSqr = 2.5e11f;
// Limits the torque's length to 1e5, since the comparison is between squares.
constexpr float kMaxTorqueSqr = 1e10f;
constexpr const char* kTag = "Extensions";

bool HasNaN(const Vector3& v) { return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z); }
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// Single precision on purpose: the limits are compared as the float squares the game's numbers
// were tuned with (5e5 squared rounds to exactly the force limit). Overflow and infinite
// components give an infinite square, which always fails.
float SqrLength(const Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

// NaN and infinity are spelled out because printf's own forms differ between platforms. The
// largest float needs 39 digits, a point, two decimals, a sign and the terminator, 44 characters
// in all, so the buffer holds any value.
std::string Component(float f) {
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(f));
    return buf;
}

int64_t refusedCount = 0;
const ClassStatics::Registrar kStaticsExtensions{"Extensions", [] { refusedCount = 0; }};

void Refused(const char* what, const Vector3& v, const engine::Rigidbody& body) {
    ++refusedCount;
    engine::Log::Warn(kTag, std::string("invalid ") + what + " " + Extensions::ToText(v) + " for " + body.name());
}

}  // namespace

int64_t Extensions::RefusedCount() { return refusedCount; }

std::string Extensions::ToText(const Vector3& v) {
    return "(" + Component(v.x) + ", " + Component(v.y) + ", " + Component(v.z) + ")";
}

Vector2 Extensions::Rotate(const Vector2& p, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {c * p.x - s * p.y, c * p.y + s * p.x};
}

void Extensions::SafeAddForce(engine::Rigidbody& body, const Vector3& force, engine::ForceMode mode) {
    // NaN needs its own test: a comparison with NaN is false, so the length check alone would let
    // it through.
    if (HasNaN(force) || SqrLength(force) > kMaxForceSqr) {
        Refused("force", force, body);
        return;
    }
    body.AddForce(force, mode);
}

void Extensions::SafeAddTorque(engine::Rigidbody& body, const Vector3& torque, engine::ForceMode mode) {
    if (HasNaN(torque) || SqrLength(torque) > kMaxTorqueSqr) {
        Refused("torque", torque, body);
        return;
    }
    body.AddTorque(torque, mode);
}

void Extensions::SafeAddForceAtPosition(engine::Rigidbody& body, const Vector3& force, const Vector3& position,
                                        engine::ForceMode mode) {
    // The force is tested first and returns at once, so a call with both vectors bad adds one to
    // the count, not two.
    if (HasNaN(force) || SqrLength(force) > kMaxForceSqr) {
        Refused("force", force, body);
        return;
    }
    if (!Finite(position) || SqrLength(position) > kMaxForceSqr) {
        Refused("position", position, body);
        return;
    }
    body.AddForceAtPosition(force, position, mode);
}

Vector3 Extensions::GetNormalTangentVelocitiesAndImpulse(const engine::Collision& collision, const engine::Rigidbody*) {
    const Vector3 r = collision.relativeVelocity;
    float best = 0.0f;
    float tangential = 0.0f;
    for (const engine::ContactPoint& c : collision.contacts) {
        // The part of the relative velocity along this normal. With r = (3, 4, 0) and normal (0,
        // 1, 0), d is 4 and the remainder (3, 0, 0) gives a tangential speed of 3.
        const float d = glm::dot(c.normal, r);
        if (d > best) {
            best = d;
            tangential = glm::length(r - c.normal * d);
        }
    }
    return {best, tangential, glm::length(collision.impulse)};
}

Vector3 Extensions::GetImpulse(const engine::Collision& collision) {
    if (collision.contacts.empty()) return Vector3(0.0f);
    const Vector3 i = collision.impulse;
    // An impulse of (0, -5, 0) against a normal of (0, 1, 0) has a negative dot product and is
    // returned as (0, 5, 0).
    return glm::dot(i, collision.contacts[0].normal) < 0.0f ? -i : i;
}

// floor rounds downward, so negative values wrap upward too: Wrap(-1, 4) is -1 + 4 = 3, where fmod
// would give -1.
float MathUtils::Wrap(float value, float size) { return value - std::floor(value / size) * size; }
// The added half moves the cut to the middle of the period: with size 4, 3 becomes -1, and 2
// becomes -2 because the upper end is excluded.
float MathUtils::WrapSigned(float value, float size) { return value - std::floor(value / size + 0.5f) * size; }
Vector3 MathUtils::Wrap(const Vector3& value, const Vector3& size) {
    return {Wrap(value.x, size.x), Wrap(value.y, size.y), Wrap(value.z, size.z)};
}
Vector3 MathUtils::WrapSigned(const Vector3& value, const Vector3& size) {
    return {WrapSigned(value.x, size.x), WrapSigned(value.y, size.y), WrapSigned(value.z, size.z)};
}

Vector3 Math3d::ProjectPointOnLineSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    const Vector3 u = engine::Math3::Normalized(b - a);
    const Vector3 q = a + u * glm::dot(p - a, u);
    const Vector3 v = b - a;
    const Vector3 w = q - a;
    // A positive dot product puts q on b's side of a, and the lengths then tell whether it lies
    // past b. For a = (0, 0, 0), b = (4, 0, 0) and p = (6, 2, 0), q is (6, 0, 0) and b is
    // returned. When a equals b the test fails and a is returned.
    if (glm::dot(w, v) > 0.0f) return glm::length(w) <= glm::length(v) ? q : b;
    return a;
}

}  // namespace tumble
