// The standard brain playing the player's character: its steering goes in through the player's
// stick and comes out of the player's input controller as the walk it asked for.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "ai/AIController1.h"
#include "ai/PlayerBrainBody.h"
#include "characters/Body.h"
#include "characters/BodyController.h"
#include "characters/FingerTouch.h"
#include "characters/Role.h"
#include "engine/Object.h"
#include "match/BallInfo.h"
#include "match/CatchManager.h"
#include "match/GameController.h"
#include "match/LiveMatchSide.h"
#include "match/StartGame.h"
#include "scenes/BrainDriver.h"
#include "scenes/HeadlessMatch.h"

namespace {

using engine::Object;
using engine::Vector3;

// The fixture builds the smallest player a brain can steer: a root with Role and BodyController,
// and a child object carrying the Body. No scene is loaded. The brain's view of the player is
// wrapped around the role last, once its controls and human are set.
class PlayerBrain : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Object::Create("Game")->AddComponent<tumble::StartGame>()->readyGamesIsGO = true;
        Object* root = Object::Create("Player");
        role = root->AddComponent<tumble::Role>();
        controller = root->AddComponent<tumble::BodyController>();
        role->controls = controller;
        Object* ball = Object::Create("PlayerBall", &root->transform());
        role->human = ball->AddComponent<tumble::Body>();
        role->human->HandMatch(testutil::LiveMatchLinks());
        body = std::make_unique<tumble::PlayerBrainBody>(*role);
    }
    /// One input step of the player's controller, as the role makes it.
    void Step() {
        // These are fresh zeros on each step, so HandleInput sees only what ReadInput wrote just
        // before it and nothing carries over from an earlier step.
        float forward = 0, right = 0, pitch = 0, yaw = 0, left = 0, rightExt = 0;
        bool jump = false, dead = false;
        controller->ReadInput(forward, right, pitch, yaw, left, rightExt, jump, dead);
        controller->HandleInput(forward, right, pitch, yaw, left, rightExt, jump, dead, false);
    }
    tumble::Role* role = nullptr;
    tumble::BodyController* controller = nullptr;
    // Owned by the fixture, unlike role and controller, which are plain pointers to components
    // living in the test world.
    std::unique_ptr<tumble::PlayerBrainBody> body;
};

TEST_F(PlayerBrain, TheControllerWalksAndFacesTheWayTheBrainSteers) {
    for (float yaw : {0.0f, 30.0f, 90.0f, 135.0f, 181.0f, 200.0f, 270.0f, 314.0f, 350.0f}) {
        SCOPED_TRACE(yaw);
        // Yaw runs from +z towards +x: 0 gives d = (0, 0, 0.6) and 90 gives d = (0.6, 0, 0).
        const float r = yaw * engine::Mathf::Deg2Rad;
        // A brain steers with the horizontal part of a direction, not always of unit length.
        const Vector3 d(0.6f * std::sin(r), 0.0f, 0.6f * std::cos(r));
        body->SetWalkWayDirection(d);
        Step();
        // Only the direction is compared, so the 0.6 length of the steering does not matter here.
        const Vector3 walk = engine::Math3::Normalized(controller->walkDirection);
        EXPECT_NEAR(walk.x, std::sin(r), 1e-3f);
        EXPECT_NEAR(walk.z, std::cos(r), 1e-3f);
        // DeltaAngle compares round the circle, so a controller that reports 350 degrees as -10
        // still passes.
        EXPECT_NEAR(engine::Mathf::DeltaAngle(controller->targetYawAngle, yaw), 0.0f, 1e-2f);
        EXPECT_GT(controller->walkSpeed, 0.0f);
        // The brain must read back exactly the vector it set, neither normalized nor changed by
        // the controller's step.
        EXPECT_EQ(body->WalkWayDirection(), d);
    }
    body->SetWalkWayDirection(Vector3(0.0f));
    // The last pass of the loop left a walking speed above zero, so a zero here shows a real stop
    // and not a starting value.
    Step();
    EXPECT_FLOAT_EQ(controller->walkSpeed, 0.0f) << "a zero direction stands the player still";
}

TEST_F(PlayerBrain, ALookRotationHoldsWhileThePlayerStands) {
    body->SetWalkWayDirection(Vector3(0.0f));
    body->LookRotation(75.0f);
    Step();
    EXPECT_FLOAT_EQ(controller->targetYawAngle, 75.0f);
}

TEST_F(PlayerBrain, TheDriverPlansAtGoAndRePlansWhenThePlayerTakesABall) {
    auto* game = Object::Create("Match")->AddComponent<tumble::GameController>();
    auto* catches = Object::Create("Boxes")->AddComponent<tumble::CatchManager>();
    // The match's side as the stage builder makes it: the driver hands its boxes to the brain.
    game->side = std::make_shared<tumble::MatchSide>();
    game->side->parts.catches = catches;
    // Builds a box three levels deep and returns its root, because the brain's target is expected
    // to be the root while the list holds the BallInfo two levels below. Assigning the list
    // replaces the older box, so after the second call only the new one is left to choose.
    const auto box = [&](Vector3 pos) {
        Object* root = Object::Create("Box");
        root->transform().SetPosition(pos);
        Object* lid = Object::Create("Lid", &root->transform());
        catches->catchList.assign(1, Object::Create("Touch", &lid->transform())->AddComponent<tumble::BallInfo>());
        return root;
    };
    Object* first = box(Vector3(0, 0, 6));
    game->setMainPlayer(role->object());
    tumble::BrainDriver driver;
    driver.BeginMatch(*game);
    game->updateGameState(tumble::RoundState::Ready);
    driver.Step(*game, 0.02f);
    ASSERT_NE(driver.brain(), nullptr) << "made once the character exists";
    EXPECT_FALSE(driver.brain()->target) << "no plan before GO";

    game->updateGameState(tumble::RoundState::Playing);
    driver.Step(*game, 0.02f);
    EXPECT_EQ(driver.brain()->target.Get(), first);
    Object* second = box(Vector3(6, 0, 0));
    driver.Step(*game, 0.02f);
    EXPECT_EQ(driver.brain()->target.Get(), first) << "the plan holds while nothing happens";
    // Raising the ball count is the only thing that changes between this step and the one before,
    // so the new target must come from it.
    role->human->AddBulletCount(1, 0, -1);
    driver.Step(*game, 0.02f);
    EXPECT_EQ(driver.brain()->target.Get(), second) << "a ball taken: a new plan";
}

/// Wraps the brain driver and watches the player's character it drives.
class WatchingDriver : public tumble::BrainDriver {
public:
    void Step(tumble::GameController& game, float dt) override {
        // The real driver goes first, so the sample below sees the target and position this step
        // produced.
        tumble::BrainDriver::Step(game, dt);
        Object* player = game.getMainPlayer();
        const tumble::Role* r = player ? player->GetComponent<tumble::Role>() : nullptr;
        const tumble::Body* b = r ? r->human.Get() : nullptr;
        if (!b || game.gameState() != tumble::RoundState::Playing) return;
        const Vector3 p = b->transform().position();
        // The starting point is the first position seen while the round is Playing, so the drop
        // onto the stage does not count as walking.
        if (!started) {
            start = p;
            started = true;
        }
        // This is the greatest distance from the start, not the length of the path: 3 m out and
        // back again leaves 3.
        farthest = std::max(farthest, engine::Math3::Distance(start, p));
        if (const Object* t = brain() ? brain()->target.Get() : nullptr) {
            const Vector3 d = t->transform().position() - p;
            closest = std::min(closest, std::sqrt(d.x * d.x + d.z * d.z));
        }
    }
    bool started = false;
    Vector3 start{0.0f};
    float farthest = 0.0f;
    // Starts huge so the first sample replaces it; with no target at all it stays huge and the
    // closeness check fails.
    float closest = 1e9f;  ///< m, horizontally, between the player and its target

};

TEST_F(PlayerBrain, InAHeadlessMatchTheBrainWalksThePlayerToItsTarget) {
    tumble::GameController::clockOverride = 25;
    WatchingDriver driver;
    tumble::HeadlessMatchSettings settings;
    settings.mode = 1;
    settings.seed = 5;
    const auto outcomes = tumble::RunHeadlessMatches(settings, driver);
    // Put back before the assertions, since a failing ASSERT leaves the test at once and the
    // static override would reach later tests.
    tumble::GameController::clockOverride = -1;
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].ended) << outcomes[0].reason;
    EXPECT_GT(driver.farthest, 2.0f) << "the player walked";
    EXPECT_LT(driver.closest, 1.0f) << "up to the box it chose";
}

}  // namespace
