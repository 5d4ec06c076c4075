/*
 * Pins the numeric conventions of the scalar helpers in Mathf and the vector and quaternion
 * helpers in Math3. The scalar tests mostly run tables of inputs and expected results, with edge
 * cases such as negative values, equal ends and exact multiples. The rotation tests first fix the
 * axes and the order of turns, then check conversions by going there and back. Rotations are
 * mostly compared by the angle between them or by what they do to a vector, because a quaternion
 * and its negative are the same rotation; one test compares bits on purpose.
 */
#include "engine/Mathf.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/Random.h"

using namespace engine;

namespace {

// The meaning of a and b depends on the table: value and length for Repeat and PingPong, start and
// end angle for DeltaAngle.
struct Case3 {
    float a;
    float b;
    float expected;
};

// Compares component by component. A tolerance of 0 demands exact values, which some callers use
// where a result must be returned untouched or as a true zero vector.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The result takes the sign of the length, unlike fmod: -1 with length 3 gives 2, not -1. A value
// equal to the length wraps to 0.
TEST(MathfTest, RepeatTable) {
    const Case3 cases[] = {
        {5.0f, 3.0f, 2.0f},  {-1.0f, 3.0f, 2.0f},    {3.0f, 3.0f, 0.0f},  {0.0f, 3.0f, 0.0f},
        {7.5f, 2.5f, 0.0f},  {-0.5f, 1.0f, 0.5f},    {370.0f, 360.0f, 10.0f}, {-90.0f, 360.0f, 270.0f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Mathf::Repeat(c.a, c.b), c.expected) << c.a << " % " << c.b;
    // A hair below zero rounds up to the length, which the clamp keeps in range.
    const float r = Mathf::Repeat(-1e-7f, 360.0f);
    EXPECT_GE(r, 0.0f);
    // The upper bound is inclusive because floats near 360 are about 3e-5 apart, so 360 - 1e-7 can
    // only be stored as 360.
    EXPECT_LE(r, 360.0f);
}

// The wave repeats every two lengths. With length 2, 5.5 wraps to 1.5 on the rising half, while 3
// is on the falling half and gives 4 - 3 = 1.
TEST(MathfTest, PingPongTable) {
    const Case3 cases[] = {{0.0f, 2.0f, 0.0f}, {1.0f, 2.0f, 1.0f}, {2.0f, 2.0f, 2.0f}, {3.0f, 2.0f, 1.0f},
                           {4.0f, 2.0f, 0.0f}, {5.5f, 2.0f, 1.5f}, {-1.0f, 2.0f, 1.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Mathf::PingPong(c.a, c.b), c.expected) << c.a;
}

// The fraction is (v - a) / (b - a), clamped to 0..1: for 2, 4 and 3.5 it is 1.5 / 2 = 0.75.
// Reversed ends work the same way, and equal ends give 0 instead of dividing by zero.
TEST(MathfTest, InverseLerpTable) {
    const struct {
        float a, b, v, expected;
    } cases[] = {
        {0, 10, 5, 0.5f}, {10, 0, 5, 0.5f}, {0, 10, -5, 0}, {0, 10, 15, 1},
        {3, 3, 3, 0},     {3, 3, 9, 0},     {2, 4, 3.5f, 0.75f}, {-4, -2, -3, 0.5f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Mathf::InverseLerp(c.a, c.b, c.v), c.expected) << c.a << " " << c.b << " " << c.v;
}

// Results lie above -180 and up to 180 inclusive, so a half turn is +180 from either side. From
// 350 to 10 the raw difference of -340 becomes 20, and 181 becomes -179.
TEST(MathfTest, DeltaAngleTable) {
    const Case3 cases[] = {
        {0, 90, 90},   {90, 0, -90},   {0, 180, 180},  {180, 0, 180},   {0, 270, -90},  {350, 10, 20},
        {10, 350, -20}, {0, -540, 180}, {720, 0, 0},    {-30, 30, 60},   {0, 181, -179}, {1080, 1170, 90},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.a, c.b), c.expected) << c.a << " -> " << c.b;
}

TEST(MathfTest, LerpAndLerpAngleClampT) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 0.5f), 3);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 2), 4);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, -1), 2);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 4, 2), 6);
    // The result is start plus a share of the short difference and is not wrapped: 350 + 0.5 * 20
    // stays 360 instead of becoming 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);  // the short way, across 0
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10, 350, 0.25f), 5);
}

TEST(MathfTest, MoveTowardsStopsAtTarget) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
}

// Zero of either sign counts as positive. The tolerance of Approximately scales with the values:
// one float step at 1 is accepted, yet 1e-6 is not taken for 0.
TEST(MathfTest, SignAndApproximately) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-1e-30f), -1.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-45f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-6f));
}

TEST(MathfTest, SmoothDampSettlesWithoutOvershoot) {
    const struct {
        float from, to;
    } moves[] = {{0, 10}, {10, -5}, {3, 3.001f}};
    for (const auto& m : moves) {
        float value = m.from;
        float velocity = 0;
        // 300 frames of 1/60 s make 5 s, many times the smoothing time of 0.3 s, so the value must
        // have settled. The velocity is passed by reference and has to carry over from frame to
        // frame.
        for (int frame = 0; frame < 300; ++frame) {
            const float next = Mathf::SmoothDamp(value, m.to, velocity, 0.3f, INFINITY, 1.0f / 60.0f);
            // Monotonic toward the target, never past it.
            if (m.to > m.from) {
                ASSERT_GE(next, value);
                ASSERT_LE(next, m.to);
            } else {
                ASSERT_LE(next, value);
                ASSERT_GE(next, m.to);
            }
            value = next;
        }
        EXPECT_NEAR(value, m.to, 1e-3f);
        EXPECT_NEAR(velocity, 0, 1e-2f);
    }
}

TEST(MathfTest, SmoothDampRespectsMaxSpeedAndZeroStep) {
    float velocity = 0;
    float value = 0;
    for (int frame = 0; frame < 30; ++frame) value = Mathf::SmoothDamp(value, 1000, velocity, 0.1f, 2.0f, 0.1f);
    EXPECT_LE(value, 2.0f * 3.0f + 0.5f);  // 3 s at 2 units/s, plus the spring's lag slack
    EXPECT_LE(velocity, 2.0f + 1e-3f);

    float still = 5;
    // With no time passed the value must come back unchanged. A velocity worked out by dividing by
    // the step would be 0 / 0 here, hence the finite check.
    EXPECT_EQ(Mathf::SmoothDamp(still, 10, velocity, 0.3f, INFINITY, 0.0f), still);
    EXPECT_TRUE(std::isfinite(velocity));
}

// ---- Rotations ----

TEST(Math3Test, YawTurnsForwardTowardRight) {
    ExpectNear(Math3::AngleAxis(90, Math3::Up()) * Math3::Forward(), Math3::Right());
    ExpectNear(Math3::Euler(0, 90, 0) * Math3::Forward(), {1, 0, 0});
    ExpectNear(Math3::Euler(0, -90, 0) * Math3::Forward(), {-1, 0, 0});
    ExpectNear(Math3::Euler(0, 180, 0) * Math3::Forward(), {0, 0, -1});
    EXPECT_FLOAT_EQ(Math3::SignedAngle(Math3::Forward(), Math3::Right(), Math3::Up()), 90);
}

TEST(Math3Test, PitchAndRollDirections) {
    ExpectNear(Math3::Euler(90, 0, 0) * Math3::Forward(), {0, -1, 0});  // positive pitch looks down
    ExpectNear(Math3::Euler(0, 0, 90) * Math3::Right(), {0, 1, 0});
}

TEST(Math3Test, EulerAppliesZThenXThenY) {
    // Roll first tips up to -x, then the yaw carries -x round to +z.
    ExpectNear(Math3::Euler(0, 90, 90) * Math3::Up(), {0, 0, 1});
    const Vector3 angles[] = {{10, 20, 30}, {-45, 170, 5}, {80, -30, 200}, {0, 0, 0}};
    for (const auto& a : angles) {
        // The rightmost factor acts on a vector first, so this product spells out roll, then
        // pitch, then yaw.
        const Quaternion composed =
            Math3::AngleAxis(a.y, Math3::Up()) * Math3::AngleAxis(a.x, Math3::Right()) * Math3::AngleAxis(a.z, Math3::Forward());
        EXPECT_LT(Math3::Angle(Math3::Euler(a), composed), 1e-2f);
    }
}

TEST(Math3Test, EulerAfterYawGivesEulersBitsFromTheYawsOwnTurn) {
    // Callers that turn several pitches by one yaw make the yaw's turn once; the result must be
    // Euler's to the bit, signed zeros included, or seeded matches would drift.
    const float angles[] = {0.0f, -0.0f, 12.5f, -90.0f, 90.0f, 179.99f, -180.0f, 725.0f, 1e-30f, -33.3f};
    for (float x : angles)
        for (float y : angles)
            for (float z : {0.0f, -0.0f, 47.0f}) {
                const Quaternion expected = Math3::Euler(x, y, z);
                const Quaternion actual = Math3::EulerAfterYaw(Math3::AngleAxis(y, Math3::Up()), x, z);
                // Compared as bits because == treats 0.0 and -0.0 as equal and would miss a
                // flipped sign.
                for (int i = 0; i < 4; ++i)
                    ASSERT_EQ(std::bit_cast<uint32_t>(actual[i]), std::bit_cast<uint32_t>(expected[i]))
                        << "x " << x << " y " << y << " z " << z << " component " << i;
            }
}

// Repeat may return 360 itself after rounding; this folds that to 0, so expected angles lie in the
// range EulerAngles gives. For example, -45 becomes 315.
float Wrap(float deg) { return Mathf::Repeat(deg, 360.0f) >= 360.0f ? 0.0f : Mathf::Repeat(deg, 360.0f); }

TEST(Math3Test, EulerAnglesInvertsEuler) {
    // The pitches stay strictly between -90 and 90. Beyond that the same rotation has another set
    // of angles, and comparing them one by one would fail.
    const Vector3 angles[] = {{10, 20, 30}, {-45, 170, 5}, {80, -30, 200}, {0, 0, 0}, {-89, 359, 1}, {30, 0, -90}};
    for (const auto& a : angles) {
        const Vector3 back = Math3::EulerAngles(Math3::Euler(a));
        ExpectNear(back, {Wrap(a.x), Wrap(a.y), Wrap(a.z)}, 2e-3f);
    }
}

TEST(Math3Test, EulerAnglesRoundTripsAnyRotationIntoRange) {
    Random random(42);
    for (int i = 0; i < 500; ++i) {
        const Quaternion q = Math3::Euler(random.Range(-720.0f, 720.0f), random.Range(-720.0f, 720.0f),
                                          random.Range(-720.0f, 720.0f));
        const Vector3 e = Math3::EulerAngles(q);
        for (int k = 0; k < 3; ++k) {
            ASSERT_GE(e[k], 0.0f);
            ASSERT_LT(e[k], 360.0f);
        }
        // Pitches here go far outside -90..90, so the angles read back may differ from those put
        // in; only the rebuilt rotation has to match.
        ASSERT_LT(Math3::Angle(Math3::Euler(e), q), 0.05f);
    }
    // Straight up and down: the angles still rebuild the same rotation.
    for (const Vector3 a : {Vector3(90, 30, 40), Vector3(-90, 10, 0)}) {
        EXPECT_LT(Math3::Angle(Math3::Euler(Math3::EulerAngles(Math3::Euler(a))), Math3::Euler(a)), 0.05f);
    }
}

TEST(Math3Test, LookRotationFacesForwardWithUpKept) {
    // The last two directions are parallel to the default up, where a cross product with up
    // vanishes; they still need a proper rotation.
    const Vector3 forwards[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {0.2f, -3, 1}, {0, 1, 0}, {0, -2, 0}};
    for (const auto& f : forwards) {
        const Quaternion q = Math3::LookRotation(f);
        ExpectNear(q * Math3::Forward(), Math3::Normalized(f));
        const Vector3 up = q * Math3::Up();
        EXPECT_NEAR(glm::dot(up, Math3::Normalized(f)), 0.0f, 1e-5f);
        // Up may tilt but not point downward. For the vertical directions the product is about 0,
        // hence the small slack.
        EXPECT_GE(glm::dot(up, Math3::Up()), -1e-5f);
    }
    EXPECT_LT(Math3::Angle(Math3::LookRotation({1, 0, 0}), Math3::Euler(0, 90, 0)), 1e-2f);
    EXPECT_LT(Math3::Angle(Math3::LookRotation({0, 0, 1}, {1, 0, 0}), Math3::Euler(0, 0, -90)), 1e-2f);
}

TEST(Math3Test, FromToRotationMapsDirections) {
    // The last two pairs are opposite directions, for which infinitely many half turns fit, so
    // only the mapped direction is checked. Lengths differ too, as only directions should count.
    const std::pair<Vector3, Vector3> pairs[] = {
        {{0, 0, 1}, {1, 0, 0}}, {{1, 2, 3}, {-3, 0.5f, 2}}, {{0, 1, 0}, {0, -1, 0}}, {{1, 0, 0}, {-2, 0, 0}}};
    for (const auto& [from, to] : pairs) {
        ExpectNear(Math3::FromToRotation(from, to) * Math3::Normalized(from), Math3::Normalized(to));
    }
}

TEST(Math3Test, QuaternionAngleAndRotateTowards) {
    const Quaternion id(1, 0, 0, 0);
    const Quaternion yaw90 = Math3::Euler(0, 90, 0);
    EXPECT_NEAR(Math3::Angle(id, yaw90), 90, 1e-3f);
    EXPECT_NEAR(Math3::Angle(yaw90, -yaw90), 0, 1e-3f);  // same rotation
    EXPECT_NEAR(Math3::Angle(id, Math3::Euler(0, 0, 1)), 1, 1e-3f);

    // A step of 30 out of 90 degrees leaves 60, and a step of 500 stops at the target instead of
    // turning past it.
    const Quaternion step = Math3::RotateTowards(id, yaw90, 30);
    EXPECT_NEAR(Math3::Angle(id, step), 30, 1e-2f);
    EXPECT_NEAR(Math3::Angle(step, yaw90), 60, 1e-2f);
    EXPECT_NEAR(Math3::Angle(Math3::RotateTowards(id, yaw90, 500), yaw90), 0, 1e-3f);

    EXPECT_NEAR(Math3::Angle(Math3::Slerp(id, yaw90, 0.5f), Math3::Euler(0, 45, 0)), 0, 1e-2f);
    EXPECT_NEAR(Math3::Angle(Math3::Slerp(id, yaw90, 3.0f), yaw90), 0, 1e-2f);
}

// Degenerate input yields zeros, not NaN: a vector of length 5e-6 normalizes to exactly zero, a
// zero vector has angle 0, and projecting on a zero axis gives zero. Axes need not be unit length:
// projecting {1, 2, 3} on {0, 5, 0} gives 10 / 25 * 5 = 2 for y.
TEST(Math3Test, VectorHelpers) {
    ExpectNear(Math3::Normalized({3, 0, 4}), {0.6f, 0, 0.8f});
    ExpectNear(Math3::Normalized({5e-6f, 0, 0}), {0, 0, 0}, 0);
    EXPECT_FLOAT_EQ(Math3::Angle(Vector3(1, 0, 0), Vector3(0, 2, 0)), 90);
    EXPECT_FLOAT_EQ(Math3::Angle(Vector3(1, 0, 0), Vector3(-1, 0, 0)), 180);
    EXPECT_EQ(Math3::Angle(Vector3(0, 0, 0), Vector3(1, 0, 0)), 0);
    EXPECT_FLOAT_EQ(Math3::SignedAngle({0, 0, 1}, {-1, 0, 0}, {0, 1, 0}), -90);
    ExpectNear(Math3::ClampMagnitude({0, 6, 8}, 5), {0, 3, 4});
    ExpectNear(Math3::ClampMagnitude({0, 0.3f, 0.4f}, 5), {0, 0.3f, 0.4f});
    ExpectNear(Math3::ProjectOnPlane({1, 2, 3}, {0, 5, 0}), {1, 0, 3});
    ExpectNear(Math3::Project({1, 2, 3}, {0, 5, 0}), {0, 2, 0});
    ExpectNear(Math3::Project({1, 2, 3}, {0, 0, 0}), {0, 0, 0}, 0);
    ExpectNear(Math3::MoveTowards({0, 0, 0}, {10, 0, 0}, 4), {4, 0, 0});
    ExpectNear(Math3::MoveTowards({0, 0, 0}, {1, 0, 0}, 4), {1, 0, 0}, 0);
    ExpectNear(Math3::Lerp({0, 0, 0}, {2, 4, 6}, 1.5f), {2, 4, 6});
    EXPECT_TRUE(Math3::Equal({1, 2, 3}, {1, 2, 3.000001f}));
    EXPECT_FALSE(Math3::Equal({1, 2, 3}, {1, 2, 3.001f}));
}

}  // namespace
