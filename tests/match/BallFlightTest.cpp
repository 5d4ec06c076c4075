#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BallStage.h"
#include "characters/CharacterTestUtil.h"
#include "characters/Body.h"
#include "engine/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "match/LiveMatchSide.h"
#include "records/BallCatalogue.h"
#include "records/LoadStageAndBallXML.h"
#include "records/MatchSetup.h"
#include "match/BallInfo.h"
#include "match/CatchController.h"
#include "match/CatchManager.h"
#include "match/ThrowBallFactory.h"

namespace {

using engine::Vector3;
using tumble::BallInfo;
using tumble::CatchController;
using tumble::LoadStageAndBallXML;
using RoleState = tumble::GameConstants::RoleState;

class BallFlight : public testutil::BallStage {
protected:
    void SetUp() override {
        BallStage::SetUp();
        StartMatch(1);
    }
};

// A ball lying free must move more than 0.5 within each stop-check second to live on: one that
// moved exactly 0.5 is done.
struct StopCase {
    const char* name;
    float moved;
    bool ends;
};

class StopCheck : public BallFlight, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopCheck, AFreeBallThatHardlyMovesEnds) {
    engine::Object* ball = engine::Object::Create("ball");
    ball->transform().SetPosition(Vector3(1.0f, 2.0f, 3.0f));
    auto* flight = ball->AddComponent<CatchController>();
    engine::Handle<engine::Object> alive(ball);
    Steps(1);
    flight->state = 1;
    const Vector3 start = ball->transform().position();
    Steps(1);  // the check takes this place as its reference
    for (int i = 0; i < kStepsPerSecond - 1; ++i) {
        ball->transform().SetPosition(start);
        Steps(1);
    }
    ASSERT_TRUE(alive);
    ball->transform().SetPosition(start + Vector3(GetParam().moved, 0.0f, 0.0f));
    Steps(1);
    EXPECT_EQ(!alive, GetParam().ends);
}

INSTANTIATE_TEST_SUITE_P(Balls, StopCheck,
                         ::testing::Values(StopCase{"Still", 0.0f, true}, StopCase{"ExactlyHalfAMetre", 0.5f, true},
                                           StopCase{"JustMore", 0.51f, false}),
                         [](const ::testing::TestParamInfo<StopCase>& p) { return std::string(p.param.name); });

// A thrown ball that lands is handed to the physics, rolls off the small stage and is gone once it
// has fallen out of the world, leaving the list of balls in flight as it goes.
TEST_F(BallFlight, AThrownBallLandsRollsOffAndGoes) {
    engine::Object* stage = testutil::MakeBox(Vector3(10.0f, -0.5f, 3.0f), Vector3(4.0f, 1.0f, 4.0f),
                                              tumble::names::kTagGround, 0.0f, tumble::names::kLayerIgnoreLadder);
    ASSERT_TRUE(stage);
    auto* thrower = engine::Object::Create("thrower")->AddComponent<testutil::TestBody>();
    engine::Object* ball = factory->CreateThrowBall(*thrower, -1);
    manager->AddThrown(*ball);
    auto* flight = ball->AddComponent<CatchController>();
    flight->beginPos = Vector3(10.0f, 2.0f, 0.0f);
    flight->endPos = Vector3(10.0f, 0.3f, 3.0f);
    flight->moveDir = Vector3(0.0f, 0.0f, 1.0f);
    engine::Handle<engine::Object> alive(ball);
    int landedAt = -1;
    for (int step = 1; step <= 8 * kStepsPerSecond && alive; ++step) {
        Steps(1);
        if (landedAt < 0 && flight->state == 1) {
            landedAt = step;
            EXPECT_TRUE(ball->GetComponent<engine::Rigidbody>()->useGravity());
        }
    }
    EXPECT_GT(landedAt, 0);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(manager->throwCatchList.empty());
}

// The ball table's physics type sets the ball's material and body, clamped to 1; a type the
// table lacks leaves the ball as it was.
TEST_F(BallFlight, ThePhysicsTypeShapesTheBall) {
    engine::Object* ball = tumble::PrefabTemplates::GetBallPrefab(1).Instantiate();
    auto* flight = ball->AddComponent<CatchController>();
    auto* body = ball->GetComponent<engine::Rigidbody>();
    flight->InitPhysicsData(99);
    EXPECT_FLOAT_EQ(body->mass(), 1.0f);
    const auto before = ball->GetComponent<engine::Collider>()->material()->bounciness;
    flight->InitPhysicsData(2);
    const auto m = ball->GetComponent<engine::Collider>()->material();
    EXPECT_FLOAT_EQ(m->bounciness, 0.85f);
    EXPECT_NE(m->bounciness, before);
    EXPECT_EQ(m->bounceCombine, engine::PhysicMaterialCombine::Maximum);
    EXPECT_FLOAT_EQ(body->mass(), 0.8f);
    EXPECT_FLOAT_EQ(body->drag(), 0.05f);
}

// The size level scales the held ball and moves the aim point out: each 0.5 of scale adds 1 m
// to the 4 m ahead. A level the table has no row for is the plain size, never a ball of size 0
// or an aim point at the feet.
struct SizeCase {
    const char* name;
    bool hasRow;
    float rowScale;
    float ballScale;  ///< of a ball whose catalogue size is 1.1
    float aimDistance;
};

class SizeLevel : public BallFlight, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SizeLevel, ScalesTheBallAndTheAim) {
    const SizeCase& c = GetParam();
    auto setup = std::make_shared<tumble::MatchSetup>();
    setup->sizeLevel = 3;
    factory->matchSetup = setup;
    if (c.hasRow) LoadStageAndBallXML::ballList1 = {{.id = 2, .modeScale = 9.0f}, {.id = 3, .modeScale = c.rowScale}};
    testutil::Character player = AddCharacter(false, Vector3(0.0f, 0.2f, 0.0f), 1);
    player.body->matchSetup = setup;
    engine::Object* ball = factory->CreateThrowBall(*player.body, 3);
    ASSERT_TRUE(ball);
    EXPECT_FLOAT_EQ(ball->transform().localScale().x, c.ballScale);
    EXPECT_FLOAT_EQ(ball->transform().localScale().z, c.ballScale);

    player.body->targetDirection = Vector3(0.0f, 0.0f, 2.0f);
    player.body->CatchFirePos();
    const Vector3 ahead = player.body->endPos - player.body->transform().position();
    EXPECT_NEAR(ahead.z, c.aimDistance, 1e-4f);
    EXPECT_NEAR(ahead.x, 0.0f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Balls, SizeLevel,
                         ::testing::Values(SizeCase{"NoRow", false, 0.0f, 1.1f, 4.0f},
                                           SizeCase{"PlainRow", true, 1.0f, 1.1f, 4.0f},
                                           SizeCase{"HalfBigger", true, 1.5f, 1.65f, 5.0f}),
                         [](const ::testing::TestParamInfo<SizeCase>& p) { return std::string(p.param.name); });

// A ball is thrown only by a body that stands, holds one overhead and is idle, walking or
// jumping; otherwise the throw does nothing at all.
struct ThrowGate {
    const char* name;
    RoleState state;
    bool stood;
    bool thrown;
};

class ThrowGates : public BallFlight, public ::testing::WithParamInterface<ThrowGate> {};

TEST_P(ThrowGates, OnlyAStandingBodyThrows) {
    const ThrowGate& c = GetParam();
    testutil::Character player = AddCharacter(false, Vector3(0.0f, 0.2f, 0.0f), 1);
    ASSERT_TRUE(player.body->AddBulletCount(1, 0, -1));
    engine::Object* held = player.body->canCatch.Get();
    ASSERT_TRUE(held);
    player.body->state = c.state;
    player.body->isStandUp = c.stood;
    player.body->ThrowCatch();
    EXPECT_EQ(player.body->canCatch.Get() == nullptr, c.thrown);
    EXPECT_EQ(player.body->bulletCount(), c.thrown ? 0 : 1);
    EXPECT_EQ(held->GetComponent<CatchController>() != nullptr, c.thrown);
    EXPECT_EQ(manager->throwCatchList.size(), c.thrown ? 1u : 0u);
    if (c.thrown) {
        EXPECT_EQ(held->GetComponent<BallInfo>()->belongTo.Get(), player.root);
    }
}

INSTANTIATE_TEST_SUITE_P(Balls, ThrowGates,
                         ::testing::Values(ThrowGate{"Idle", RoleState::Idle, true, true},
                                           ThrowGate{"Walk", RoleState::Walk, true, true},
                                           ThrowGate{"Jump", RoleState::Jump, true, true},
                                           ThrowGate{"NotStoodUp", RoleState::Idle, false, false},
                                           ThrowGate{"Climb", RoleState::Climb, true, false},
                                           ThrowGate{"Slide", RoleState::Slide, true, false},
                                           ThrowGate{"Fall", RoleState::Fall, true, false},
                                           ThrowGate{"Unconscious", RoleState::Unconscious, true, false}),
                         [](const ::testing::TestParamInfo<ThrowGate>& p) { return std::string(p.param.name); });

// After a throw the arms swing down; a second after the swing ends the next ball is lifted, or,
// after the last ball, the arms stay down and no ball is made. Taking a ball while one is held
// keeps the held one.
TEST_F(BallFlight, TheNextBallIsLiftedASecondAfterTheSwing) {
    Floor();
    testutil::Character player = AddCharacter(false, Vector3(0.0f, 0.2f, 0.0f), 1);
    StandUp({player.body});
    player.body->maxBulletCount = 2;
    ASSERT_TRUE(player.body->AddBulletCount(1, 0, -1));
    engine::Object* first = player.body->canCatch.Get();
    ASSERT_TRUE(player.body->AddBulletCount(1, 0, -1));
    EXPECT_EQ(player.body->canCatch.Get(), first);
    EXPECT_EQ(player.body->bulletCount(), 2);

    for (int left : {1, 0}) {
        Steps(1);
        player.body->ThrowCatch();
        ASSERT_FALSE(player.body->canCatch) << left;
        int liftedAt = -1;
        for (int step = 1; step <= 2 * kStepsPerSecond && liftedAt < 0; ++step) {
            Steps(1);
            if (player.body->canCatch) liftedAt = step;
        }
        if (left > 0) {
            // About 18 steps of swing, then 1 s.
            EXPECT_GE(liftedAt, kStepsPerSecond + 15) << left;
            EXPECT_LE(liftedAt, kStepsPerSecond + 22) << left;
            EXPECT_TRUE(player.body->isLift());
        } else {
            EXPECT_EQ(liftedAt, -1);
            EXPECT_FALSE(player.body->isLift());
        }
    }
}

// The line to the tower: one point per 2 m of the way, evenly from the body to the tower, at a
// height of 2; a body closer than 2 m gets none.
struct TowerLineCase {
    const char* name;
    float distance;
    std::vector<float> fractions;
};

class TowerLine : public BallFlight, public ::testing::WithParamInterface<TowerLineCase> {};

TEST_P(TowerLine, PointsEveryTwoMetres) {
    const TowerLineCase& c = GetParam();
    Frames(1);  // the match set-up reads from the mode whether there is a tower
    game->isHasTower = true;
    auto* body = engine::Object::Create("body")->AddComponent<tumble::Body>();
    body->HandMatch(testutil::LiveMatchLinks());
    body->isFirstStand = false;
    body->LineRender = engine::Object::Create("line");
    body->LineRender->SetActive(false);
    engine::Object* tower = engine::Object::Create("tower");
    tower->transform().SetPosition(Vector3(0.0f, 5.0f, c.distance));
    game->towerRoot = tower;
    Frames(1);
    ASSERT_EQ(body->linePoints.size(), c.fractions.size());
    for (size_t i = 0; i < c.fractions.size(); ++i) {
        EXPECT_NEAR(body->linePoints[i].z, c.distance * c.fractions[i], 1e-4f) << i;
        EXPECT_FLOAT_EQ(body->linePoints[i].y, 2.0f) << i;
    }
    EXPECT_TRUE(body->LineRender->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Balls, TowerLine,
                         ::testing::Values(TowerLineCase{"SevenMetres", 7.0f, {1.0f / 3.0f, 2.0f / 3.0f, 1.0f}},
                                           TowerLineCase{"UnderTwoMetres", 1.9f, {}}),
                         [](const ::testing::TestParamInfo<TowerLineCase>& p) { return std::string(p.param.name); });

// A ball in flight that comes within 4 m of the body is noted once as passing; the body's own
// balls and balls further away are not.
TEST_F(BallFlight, PassingBallsAreNotedOnceAndNeverTheBodysOwn) {
    testutil::Character player = AddCharacter(false, Vector3(0.0f, 0.2f, 0.0f), 1);
    auto* thrower = engine::Object::Create("thrower")->AddComponent<testutil::TestBody>();
    auto make = [&](const Vector3& at, engine::Object* owner) {
        engine::Object* ball = factory->CreateThrowBall(*thrower, -1);
        ball->transform().SetPosition(at);
        ball->GetComponent<BallInfo>()->belongTo = owner;
        manager->AddThrown(*ball);
        return ball->GetComponent<BallInfo>()->objectId;
    };
    engine::Object* other = engine::Object::Create("other");
    const int near = make(Vector3(0.0f, 0.2f, 3.5f), other);
    make(Vector3(0.0f, 0.2f, 4.5f), other);
    make(Vector3(1.0f, 0.2f, 0.0f), player.root);
    Frames(1);
    Frames(1);
    EXPECT_EQ(player.body->passBalls, std::vector<int32_t>{near});
}

// An equipped ball whose look the assets lack still gives the body a ball to throw, of the first
// look and the template's size; it is made catchable like any other.
TEST_F(BallFlight, AMissingBallLookFallsBackToTheFirst) {
    tumble::PrefabTemplates::CanCatch = tumble::PrefabTemplates::Template("Prefabs/NewBall/BallImage16");
    tumble::BallCatalogue::CanCatchType = nullptr;
    auto* thrower = engine::Object::Create("thrower")->AddComponent<testutil::TestBody>();
    engine::Object* ball = factory->CreateThrowBall(*thrower, -1);
    ASSERT_TRUE(ball);
    EXPECT_EQ(ball->tag(), tumble::names::kTagCanCatch);
    EXPECT_EQ(ball->GetComponent<BallInfo>()->rollerType, BallInfo::kThrownBall);
    EXPECT_FALSE(ball->GetComponent<BallInfo>()->allBallInfo);
    EXPECT_FLOAT_EQ(ball->transform().localScale().x, 1.0f);
}

}  // namespace
