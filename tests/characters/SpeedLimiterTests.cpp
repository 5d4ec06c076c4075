/*
 * Checks that a body's speed limiter caps the speed a segment may gain in one physics step but
 * leaves braking alone. The same cases run for the player's body and the bot's; each test
 * parameter brings one function that adds the body and one that calls its limiter. A case stands
 * in for a step by giving the body a single segment with its velocity before and now, then reads
 * back the limited velocity.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "CharacterTestUtil.h"
#include "TestWorld.h"
#include "ai/AIBody.h"
#include "characters/Body.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::Vector3;

/// A body of either kind with its speed limiter in reach.
template <class Kind>
class LimiterProbe : public Kind {
public:
    using tumble::RagdollBody::LimitSpeeds;
};

struct KindCase {
    std::string name;
    std::function<tumble::RagdollBody*(engine::Object&)> add;
    // Must be given the body made by `add` of the same case: the downcast inside is not checked at
    // run time.
    std::function<void(tumble::RagdollBody&)> limit;
};

class SpeedLimiterTest : public testutil::BodyTestWorld, public ::testing::WithParamInterface<KindCase> {};

TEST_P(SpeedLimiterTest, NoSegmentGainsMoreThanATwentiethOfAThousandMetresASecondPerStepButBrakingIsFree) {
    // The cap depends on the step length: 1000 m/s² over 0.02 s is the 20 m/s used in the table.
    // The assertion stops the test if the step is different.
    Frames(1, 0.02f);
    ASSERT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    struct Case {
        Vector3 before, now, limited;
    };
    // The limit is on the change, not on the speed itself. In the last row the 10 along x was
    // there before and stays, while the new 30 along z is cut to 20.
    const Case cases[] = {
        {{0, 0, 0}, {15, 0, 0}, {15, 0, 0}},      // within the 20 m/s a step allows
        {{0, 0, 0}, {30, 0, 0}, {20, 0, 0}},      // the excess is taken off
        {{0, 0, 0}, {0, -50, 0}, {0, -20, 0}},
        {{10, 0, 0}, {0, 0, 0}, {0, 0, 0}},       // a full stop is braking, never limited
        {{10, 0, 0}, {-25, 0, 0}, {-20, 0, 0}},   // braking to 0 is free, the reverse push is not
        {{10, 0, 0}, {10, 0, 30}, {10, 0, 20}},   // a sideways kick
    };
    engine::Object* holder = engine::Object::Create("body");
    tumble::RagdollBody* body = GetParam().add(*holder);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.now.x << "," << c.now.y << "," << c.now.z);
        engine::Object* segment = engine::Object::Create("segment");
        auto* rb = segment->AddComponent<engine::Rigidbody>();
        rb->SetVelocity(c.now);
        // The two lists run in parallel, one stored velocity per segment, so they are replaced
        // together.
        body->rigidbodies = {rb};
        body->velocities = {c.before};
        GetParam().limit(*body);
        const Vector3 v = rb->velocity();
        EXPECT_NEAR(v.x, c.limited.x, 1e-4f);
        EXPECT_NEAR(v.y, c.limited.y, 1e-4f);
        EXPECT_NEAR(v.z, c.limited.z, 1e-4f);
        // The limiter also stores the limited velocity as the next step's starting point. Storing
        // the raw 30 of the second row would let the next step build on speed the segment never
        // had.
        EXPECT_NEAR(engine::Math3::Distance(body->velocities[0], v), 0.0f, 1e-5f) << "kept for the next step";
    }
}

// The last argument names the test instances. GoogleTest needs these names to be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    BothKinds, SpeedLimiterTest,
    ::testing::Values(
        KindCase{"Player",
                 [](engine::Object& o) -> tumble::RagdollBody* { return o.AddComponent<LimiterProbe<tumble::Body>>(); },
                 [](tumble::RagdollBody& b) { static_cast<LimiterProbe<tumble::Body>&>(b).LimitSpeeds(); }},
        KindCase{"Bot",
                 [](engine::Object& o) -> tumble::RagdollBody* { return o.AddComponent<LimiterProbe<tumble::AIBody>>(); },
                 [](tumble::RagdollBody& b) { static_cast<LimiterProbe<tumble::AIBody>&>(b).LimitSpeeds(); }}),
    [](const ::testing::TestParamInfo<KindCase>& p) { return p.param.name; });

}  // namespace
