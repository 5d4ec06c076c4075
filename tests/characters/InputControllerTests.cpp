#include <cmath>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "characters/Body.h"
#include "characters/BodyController.h"
#include "characters/FingerTouch.h"
#include "characters/Role.h"
#include "engine/Object.h"
#include "match/LiveMatchSide.h"
#include "match/StartGame.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using tumble::BodyController;
using tumble::FingerTouch;

class InputControllerTest : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::Object* game = engine::Object::Create("Game");
        game->AddComponent<tumble::StartGame>()->readyGamesIsGO = true;
        // The controller asks the match its role's body was handed.
        engine::Object* root = engine::Object::Create("Player");
        controller = root->AddComponent<BodyController>();
        auto* role = root->AddComponent<tumble::Role>();
        role->human = engine::Object::Create("Ball", &root->transform())->AddComponent<tumble::Body>();
        role->human->HandMatch(testutil::LiveMatchLinks());
        controller->role = role;
    }
    /// One input call as the role makes it, with the stick at `stick`.
    void Feed(Vector2 stick) {
        FingerTouch::InputDirection = Vector3(stick.x, stick.y, 0.0f);
        float forward = 0, right = 0, pitch = 0, yaw = 0, left = 0, rightExt = 0;
        bool jump = false, dead = false;
        controller->ReadInput(forward, right, pitch, yaw, left, rightExt, jump, dead);
        lastForward = forward;
        lastRight = right;
        lastYaw = yaw;
        controller->HandleInput(forward, right, pitch, yaw, left, rightExt, jump, dead, false);
    }
    BodyController* controller = nullptr;
    float lastForward = 0, lastRight = 0, lastYaw = 0;
};

TEST_F(InputControllerTest, StickPositionsGiveFacingAndWalkAmounts) {
    struct Case {
        Vector2 stick;
        float yaw, walkForward, walkRight;
    };
    const Case cases[] = {
        {{1.0f, 0.0f}, 180.0f, 1.0f, 0.0f},      // right
        {{0.0f, 1.0f}, 90.0f, 1.0f, 0.0f},       // up
        {{-1.0f, 0.0f}, 0.0f, 1.0f, 0.0f},       // left
        {{0.0f, -1.0f}, 270.0f, 1.0f, 0.0f},     // down
        {{0.3f, 0.0f}, 180.0f, 0.3f, 0.0f},      // just outside the dead zone
        {{0.1f, 0.05f}, 153.43f, 0.0f, -0.05f},  // dead zone: only the sideways part is left
        {{0.2f, 0.2f}, 135.0f, 0.0f, -0.2f},     // dead zone on the sector edge
        {{0.05f, 0.2f}, 104.04f, 0.0f, 0.05f},   // dead zone in the up sector
        {{0.8f, 0.9f}, 131.63f, 0.9f, 0.7f},     // sideways part clamped in the up sector
        {{0.9f, -0.8f}, 221.63f, 0.9f, 0.7f},    // ... in the right sector
        {{-0.9f, -0.8f}, 318.37f, 0.9f, -0.7f},  // ... in the left sector
        {{-0.8f, -0.9f}, 311.63f, 0.9f, 0.7f},   // ... in the down sector
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stick " << c.stick.x << "," << c.stick.y);
        EXPECT_NEAR(BodyController::CalculaAngle(c.stick.y, c.stick.x), c.yaw, 0.01f);
        const Vector2 walk = BodyController::StickToWalk(c.stick);
        EXPECT_NEAR(walk.y, c.walkForward, 1e-5f);
        EXPECT_NEAR(walk.x, c.walkRight, 1e-5f);
        Feed(c.stick);
        EXPECT_NEAR(lastYaw, c.yaw, 0.01f);
        EXPECT_NEAR(lastForward, c.walkForward, 1e-5f);
        EXPECT_NEAR(lastRight, c.walkRight, 1e-5f);
    }
}

TEST_F(InputControllerTest, WalkVectorFollowsTheStickAtTheFullSpeedFactor) {
    struct Case {
        Vector2 stick;
        Vector3 walk;  // world walk vector with the default factor 1.2
    };
    const Case cases[] = {
        {{0.0f, 1.0f}, {1.2f, 0.0f, 0.0f}},
        {{1.0f, 0.0f}, {0.0f, 0.0f, -1.2f}},
        {{-0.3f, 0.0f}, {0.0f, 0.0f, 1.2f}},  // a short push still walks at full speed
        {{0.1f, 0.05f}, {-0.06f, 0.0f, 0.0f}},  // the dead zone edges along world x, no turn
        {{0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stick " << c.stick.x << "," << c.stick.y);
        Feed(c.stick);
        EXPECT_NEAR(controller->walkLocalDirection.x, c.walk.x, 1e-4f);
        EXPECT_NEAR(controller->walkLocalDirection.y, c.walk.y, 1e-4f);
        EXPECT_NEAR(controller->walkLocalDirection.z, c.walk.z, 1e-4f);
        EXPECT_NEAR(controller->walkSpeed, engine::Math3::Magnitude(c.walk), 1e-4f);
        EXPECT_TRUE(std::isfinite(controller->targetYawAngle));
    }
}

TEST_F(InputControllerTest, ReleasedStickStopsButKeepsTheFacing) {
    Feed({0.0f, 1.0f});
    ASSERT_NEAR(controller->cameraYawAngle, 90.0f, 1e-4f);
    // A slight push inside the dead zone takes the stick's angle as the facing, while the body
    // itself only edges sideways.
    Feed({0.1f, 0.05f});
    EXPECT_NEAR(controller->cameraYawAngle, 153.43f, 0.01f);
    EXPECT_NEAR(controller->walkDirection.x, -0.06f, 1e-4f);
    Feed({0.0f, 1.0f});
    Feed({0.0f, 0.0f});
    EXPECT_EQ(controller->walkSpeed, 0.0f);
    EXPECT_NEAR(controller->cameraYawAngle, 90.0f, 1e-4f);
    EXPECT_NEAR(controller->targetYawAngle, 90.0f, 1e-4f);
    // The last walk way is kept for the leg drive.
    EXPECT_NEAR(controller->walkDirection.x, 1.2f, 1e-4f);
}

TEST_F(InputControllerTest, BeforeTheStartTheWalkWayIsKept) {
    tumble::StartGame::instance->readyGamesIsGO = false;
    Feed({0.0f, 1.0f});
    EXPECT_EQ(controller->walkSpeed, 0.0f);
    tumble::StartGame::instance->readyGamesIsGO = true;
    Feed({0.0f, 1.0f});
    tumble::StartGame::instance->readyGamesIsGO = false;
    controller->speedAddition = 2.0f;
    Feed({1.0f, 0.0f});
    EXPECT_NEAR(controller->walkLocalDirection.x, 3.2f, 1e-4f);
}

TEST_F(InputControllerTest, HopModeAsksForAJump) {
    FingerTouch::Jump = true;
    Feed({0.0f, 0.0f});
    EXPECT_TRUE(controller->jump);
    FingerTouch::Jump = false;
    Feed({0.0f, 0.0f});
    EXPECT_FALSE(controller->jump);
}

}  // namespace
