/*
 * Drives a bot's controller by hand, one HandleInput call per step, and checks the smoothed walk
 * speed, the draw of the wished speed, the aim pitch and the jump request. The fixture runs a
 * world frame first, because the axis filter takes its step length from the engine's clock, and
 * then builds the bot. Each test sets a wish or flags on the body, feeds steps and reads the
 * controller's public fields.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "BotFixture.h"
#include "characters/CharacterTestUtil.h"
#include "TestWorld.h"
#include "ai/AIBody.h"
#include "ai/AIBodyController.h"
#include "engine/Object.h"
#include "engine/Time.h"

namespace {

using engine::Vector3;
using tumble::AIBodyController;

// The 0.22, 0.81 and 36 expected below are worked out for this step length.
constexpr float kStep = 0.02f;

class AIBodyControllerTest : public testutil::BodyTestWorld {
protected:
    void SetUp() override {
        BodyTestWorld::SetUp();
        // One frame sets the physics step the filter reads.
        Frames(1, kStep);
        bot_ = testutil::MakeBot();
    }
    /// One step of input as the roster feeds it.
    void Feed(bool jump = false) {
        // Goes straight to the controller without a world frame, so one call is one step of the
        // filter.
        bot_.controls->HandleInput(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, jump, false, false);
    }
    testutil::Bot bot_;
};

TEST_F(AIBodyControllerTest, TheAxisFilterJumpsToAStandingStartThenRisesByTheStepAndSlowerAboveEightTenths) {
    ASSERT_FLOAT_EQ(engine::Time::fixedDeltaTime(), kStep);
    struct Case {
        float current, desired, expected;
    };
    // The wish caps the result: from 0.1 the start would reach 0.2, but a wish of 0.15 ends it
    // there. The current value picks the rate, so 0.79 still takes a full 0.02 and lands on 0.81.
    const Case cases[] = {
        {0.0f, 2.5f, 0.2f},                    // a standing start
        {0.05f, 2.5f, 0.2f},                   // below 0.2 the first step still reaches 0.2
        {0.2f, 2.5f, 0.22f},                   // then by the step length
        {0.79f, 2.5f, 0.81f},
        {0.9f, 2.5f, 0.9f + kStep / 3.0f},     // above 0.8 a third of it
        {-0.3f, -2.0f, -0.32f},                // the same on the negative side
        {0.1f, 0.15f, 0.15f},                  // never beyond the wish
        {0.5f, 0.3f, 0.3f},                    // slowing down is immediate
        {0.5f, 0.0f, 0.0f},                    // so is stopping
        {0.5f, -1.0f, -0.2f},                  // reversing drops to 0 and starts again
        {0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.desired);
        EXPECT_NEAR(bot_.controls->FilterAxisAcceleration(c.current, c.desired), c.expected, 1e-6f);
    }
}

TEST_F(AIBodyControllerTest, AWalkRisesFromTheStandingStartAndAZeroWishStopsButKeepsTheDirection) {
    // A range of 2 to 3 keeps the wish out of reach: 30 steps of 0.02 lead from 0.2 to about 0.8,
    // and the rest, of about 0.0067, end near 1.0, so no cap bends the curve.
    bot_.body->bulletInfo = tumble::NPCBullet{1, 1.0f, {}, 2.0f, 3.0f};
    bot_.controls->setWalkWayDirection(Vector3(0.0f, 0.0f, 1.0f));
    float expected = 0.2f;
    for (int i = 0; i < 60; ++i) {
        SCOPED_TRACE(i);
        Feed();
        EXPECT_NEAR(bot_.controls->walkSpeed, expected, 1e-4f);
        EXPECT_NEAR(bot_.controls->walkDirection.z, expected, 1e-4f);
        expected += expected > 0.8f ? kStep / 3.0f : kStep;
    }
    const Vector3 last = bot_.controls->walkDirection;
    bot_.controls->setWalkWayDirection(Vector3(0.0f));
    Feed();
    EXPECT_EQ(bot_.controls->walkSpeed, 0.0f);
    EXPECT_EQ(bot_.controls->walkLocalDirection, Vector3(0.0f));
    EXPECT_EQ(bot_.controls->walkDirection, last);
}

TEST_F(AIBodyControllerTest, TheWalkSpeedIsDrawnAfreshEachStepInsideTheBallRowsRange) {
    bot_.body->bulletInfo = tumble::NPCBullet{1, 1.0f, {}, 2.0f, 3.0f};
    bot_.controls->setWalkWayDirection(Vector3(0.0f, 0.0f, 1.0f));
    std::set<float> seen;
    for (int i = 0; i < 200; ++i) {
        Feed();
        const float wanted = bot_.controls->unsmoothedWalkSpeed;
        ASSERT_GE(wanted, 2.0f);
        ASSERT_LE(wanted, 3.0f);
        seen.insert(wanted);
    }
    // An even spread would put about 20 of the 200 draws into each tenth of the range, so both
    // ends should be met.
    EXPECT_GT(seen.size(), 100u) << "a new draw every step";
    EXPECT_LT(*seen.begin(), 2.1f);
    EXPECT_GT(*seen.rbegin(), 2.9f);

    // The pick-up's bonus adds to the draw; without a row the draw is 1.
    bot_.body->bulletInfo.reset();
    bot_.controls->speedAddition = 0.5f;
    Feed();
    EXPECT_FLOAT_EQ(bot_.controls->unsmoothedWalkSpeed, 1.5f);
}

TEST_F(AIBodyControllerTest, HeldOrRidingTheBotDoesNotWalkAndItsAimPitchStays) {
    bot_.controls->setWalkWayDirection(Vector3(1.0f, 0.0f, 0.0f));
    for (int i = 0; i < 5; ++i) Feed();
    const Vector3 walked = bot_.controls->walkDirection;
    ASSERT_GT(bot_.controls->walkSpeed, 0.0f);

    // Set while the bot is held: the target must stay at 0 through both blocked steps, or the 36
    // checked later would come out higher.
    bot_.controls->cameraPitchAngle = 40.0f;
    bot_.body->isItemStand = true;
    Feed();
    EXPECT_EQ(bot_.controls->walkSpeed, 0.0f);
    EXPECT_EQ(bot_.controls->walkLocalDirection, Vector3(0.0f));
    EXPECT_EQ(bot_.controls->targetPitchAngle, 0.0f);
    EXPECT_EQ(bot_.controls->walkDirection, walked);

    bot_.body->isItemStand = false;
    bot_.controls->isCanWalk = false;
    Feed();
    EXPECT_EQ(bot_.controls->walkSpeed, 0.0f);

    // Walking again, the pitch follows at 1800 degrees per second.
    bot_.controls->isCanWalk = true;
    // 1800 times 0.02 is 36 for one step; the second covers just the 4 left and does not overshoot
    // 40.
    Feed();
    EXPECT_FLOAT_EQ(bot_.controls->targetPitchAngle, 36.0f);
    Feed();
    EXPECT_FLOAT_EQ(bot_.controls->targetPitchAngle, 40.0f);
}

TEST_F(AIBodyControllerTest, TheJumpRequestIsTheJumpPickUpsAndAnArmRaisedBallClearsTheGrabs) {
    EXPECT_FALSE(bot_.controls->GetJump());
    bot_.body->isItemJump = true;
    EXPECT_TRUE(bot_.controls->GetJump());
    // Both grabs start out held, so the step has something to clear.
    bot_.controls->leftGrab = bot_.controls->rightGrab = true;
    bot_.body->setIsLift(true);
    Feed(bot_.controls->GetJump());
    EXPECT_TRUE(bot_.controls->jump);
    EXPECT_FALSE(bot_.controls->leftGrab);
    EXPECT_FALSE(bot_.controls->rightGrab);
}

}  // namespace
