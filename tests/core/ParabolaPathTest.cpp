/*
 * Checks a throw worked out from two end points, a height and a gravity. The height is measured
 * from the higher end, which fixes the rise and fall times; their sum then sets the horizontal
 * speed. GetPosition and GetVelocity answer for any time passed in, while setTime stores a time,
 * clamped if the flag asks for it, that position and velocity then use. Inputs that allow no such
 * arc must give a path of zero duration.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/ParabolaPath.h"

using namespace tumble;
using engine::Vector3;

namespace {

// Down is negative: a path given a positive gravity counts as degenerate, as the last test shows.
constexpr float kGravity = -9.8f;
constexpr float kEps = 1e-4f;

void ExpectNear(const Vector3& got, const Vector3& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, kEps) << what;
    EXPECT_NEAR(got.y, want.y, kEps) << what;
    EXPECT_NEAR(got.z, want.z, kEps) << what;
}

TEST(CoreParabolaPath, FlightTimesAndStartVelocity) {
    struct Case {
        const char* what;
        Vector3 start, end;
        float height;
        float up, down, total;
        Vector3 velocity, top;
    };
    // Rise and fall each take sqrt(2 * distance / 9.8). Downhill, the ball rises 1 (0.45175) and
    // falls 3 (0.78246), so it covers 6 in 1.23421 at a speed of 4.86139. Uphill, the apex is at 1
    // + 2 = 3, so the rise from 0 is the longer part.
    const Case cases[] = {
        {"level throw", Vector3(0, 0, 0), Vector3(4, 0, 0), 1.0f, 0.45175f, 0.45175f, 0.90351f,
         Vector3(4.42719f, 4.42719f, 0), Vector3(2, 1, 0)},
        // The apex stands 1 above the higher end, the start.
        {"throw downhill", Vector3(0, 2, 0), Vector3(6, 0, 0), 1.0f, 0.45175f, 0.78246f, 1.23421f,
         Vector3(4.86139f, 4.42719f, 0), Vector3(2.19615f, 3, 0)},
        // The cannon's arc, sideways in z, landing higher than it starts.
        {"cannon uphill", Vector3(1, 0, -2), Vector3(1, 1, 3), 2.0f, 0.78246f, 0.63888f, 1.42134f,
         Vector3(0, 7.66812f, 3.51781f), Vector3(1, 3, 0.75255f)},
    };
    for (const Case& c : cases) {
        const ParabolaPath path(c.start, c.end, c.height, kGravity);
        EXPECT_NEAR(path.upTime(), c.up, kEps) << c.what;
        EXPECT_NEAR(path.downTime(), c.down, kEps) << c.what;
        EXPECT_NEAR(path.totalTime(), c.total, kEps) << c.what;
        ExpectNear(path.velocityStart(), c.velocity, c.what);
        ExpectNear(path.top(), c.top, c.what);
        // The ends are met exactly, not to rounding.
        EXPECT_EQ(path.GetPosition(0.0f), c.start) << c.what;
        EXPECT_EQ(path.GetPosition(path.totalTime()), c.end) << c.what;
        // Just short of the end the curve is already at the end point to rounding.
        ExpectNear(path.GetPosition(std::nextafter(path.totalTime(), 0.0f)), c.end, c.what);
        EXPECT_NEAR(path.GetVelocity(path.upTime()).y, 0.0f, kEps) << c.what;
        EXPECT_EQ(path.GetVelocity(0.0f), path.velocityStart()) << c.what;
        // Past the end the ball keeps falling on the same parabola, below the end.
        const float late = 2.0f * path.totalTime();
        // The plain query is not held at the end point. For the level throw, twice the total time
        // gives x = 8 and y = 8 - 16 = -8.
        const Vector3 beyond = path.GetPosition(late);
        EXPECT_LT(beyond.y, c.end.y) << c.what;
        ExpectNear(beyond, c.start + path.velocityStart() * late + Vector3(0, 0.5f * kGravity * late * late, 0), c.what);
        EXPECT_NEAR(path.GetVelocity(late).y, path.velocityStart().y + kGravity * late, kEps) << c.what;
        // The horizontal speed never changes.
        EXPECT_FLOAT_EQ(path.GetVelocity(late).x, path.velocityStart().x) << c.what;
    }
}

TEST(CoreParabolaPath, WritingTheTimeClampsOnlyWhenAsked) {
    ParabolaPath path(Vector3(0, 0, 0), Vector3(4, 0, 0), 1.0f, kGravity);
    struct Case {
        bool clamp;
        float written;
        float stored;  // NaN: the total time
    };
    // The total time is known only once the path has worked it out, so NaN marks it in the table.
    // NaN equals nothing, itself included, hence the isnan test below.
    const float total = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {true, 5.0f, total}, {true, -1.0f, 0.0f}, {true, 0.3f, 0.3f}, {false, 5.0f, 5.0f}, {false, -1.0f, -1.0f},
    };
    for (const Case& c : cases) {
        // The flag is set before the write because clamping applies to the time being stored.
        path.isClampStartEnd = c.clamp;
        path.setTime(c.written);
        const float want = std::isnan(c.stored) ? path.totalTime() : c.stored;
        EXPECT_EQ(path.time(), want) << c.clamp << " " << c.written;
        EXPECT_EQ(path.position(), path.GetPosition(want)) << c.clamp << " " << c.written;
        EXPECT_EQ(path.velocity(), path.GetVelocity(want)) << c.clamp << " " << c.written;
    }
    // The last case left the flag off, so it is set again; 10 is then cut to the total time, about
    // 0.9, and the position is exactly the end.
    path.isClampStartEnd = true;
    path.setTime(10.0f);
    EXPECT_EQ(path.position(), Vector3(4, 0, 0));
}

TEST(CoreParabolaPath, ReinitStartsOverAndKeepsTheClampFlag) {
    ParabolaPath path(Vector3(0, 0, 0), Vector3(4, 0, 0), 1.0f, kGravity);
    path.isClampStartEnd = true;
    // A time other than 0 is stored first, so that one surviving Init would show.
    path.setTime(0.5f);
    path.Init(Vector3(1, 2, 3), Vector3(5, 2, 3), 16.0f, kGravity);
    EXPECT_EQ(path.time(), 0.0f);
    EXPECT_EQ(path.position(), Vector3(1, 2, 3));
    EXPECT_TRUE(path.isClampStartEnd);
    EXPECT_EQ(path.start(), Vector3(1, 2, 3));
    EXPECT_EQ(path.end(), Vector3(5, 2, 3));
    EXPECT_EQ(path.height(), 16.0f);
    EXPECT_EQ(path.gravity(), kGravity);
    EXPECT_NEAR(path.top().y, 18.0f, kEps);
}

TEST(CoreParabolaPath, DegeneratePathsStayFinite) {
    struct Case {
        const char* what;
        Vector3 start, end;
        float height, gravity;
    };
    // Worked out directly, these would break: zero flight time divides 3 by 0 or 0 by 0, zero
    // gravity makes the time infinite, and upward gravity takes the root of a negative number.
    // Each must come out as zero time and zero velocity instead.
    const Case cases[] = {
        {"no height, level ends", Vector3(0, 0, 0), Vector3(3, 0, 0), 0.0f, kGravity},
        {"no gravity", Vector3(0, 0, 0), Vector3(3, 0, 0), 1.0f, 0.0f},
        {"gravity upwards", Vector3(0, 0, 0), Vector3(3, 0, 0), 1.0f, 9.8f},
        {"same point", Vector3(1, 1, 1), Vector3(1, 1, 1), 0.0f, kGravity},
    };
    for (const Case& c : cases) {
        const ParabolaPath path(c.start, c.end, c.height, c.gravity);
        EXPECT_EQ(path.totalTime(), 0.0f) << c.what;
        EXPECT_EQ(path.velocityStart(), Vector3(0.0f)) << c.what;
        // Time 0 is also the total time here, so the start must win over the end where the two
        // differ.
        EXPECT_EQ(path.GetPosition(0.0f), c.start) << c.what;
        // Both times lie past the zero duration. Only finite coordinates are required, not a
        // particular place.
        for (float t : {0.1f, 1.0f}) {
            const Vector3 p = path.GetPosition(t);
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << c.what << " " << t;
        }
    }
}

}  // namespace
