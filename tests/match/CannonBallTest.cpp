#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "BallStage.h"
#include "arena/TowerController.h"
#include "engine/Log.h"
#include "records/BallCatalogue.h"
#include "records/LoadStageAndBallXML.h"
#include "records/MatchSetup.h"
#include "characters/Ragdoll.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/physics/Rigidbody.h"
#include "match/BallFactory.h"
#include "match/BallInfo.h"
#include "match/RandomBallFactory.h"

namespace {

using engine::Vector3;
using tumble::BallController;
using tumble::BallFactory;
using tumble::BallInfo;
using tumble::TowerController;

// A tower whose barrel points along +x, its muzzle at (0, 4, 0) and its aim marker on the
// ground at (6, 0, 0), over a wide floor whose top is at y 0.
class Cannon : public testutil::BallStage {
protected:
    void SetUp() override {
        BallStage::SetUp();
        StartMatch(1);
        Floor();
        engine::Object* towerObject = engine::Object::Create("tower");
        tower = towerObject->AddComponent<TowerController>();
        cannon = towerObject->AddComponent<BallFactory>();
        tower->fireShot = &BallFactory::FireFromTower;  // as the stage builds its cannon in
        engine::Object* barrel = engine::Object::Create("cannonparent");
        barrel->transform().SetRotation(engine::Math3::Euler(0.0f, 90.0f, 0.0f));
        tower->cannonparent = barrel;
        engine::Object* muzzle = engine::Object::Create("muzzle");
        muzzle->AddComponent<tumble::BallSpeek>();
        muzzle->transform().SetPosition(kMuzzle);
        cannon->ballSpeak = muzzle;
        tower->aimEndPos = kAim;
    }

    /// Steps until the ball has landed (false when it never does within 5 s).
    bool FlyToLanding(BallController& flight) {
        for (int i = 0; i < 5 * kStepsPerSecond && flight.state == 0; ++i) Steps(1);
        return flight.state == 1;
    }

    static constexpr Vector3 kMuzzle{0.0f, 4.0f, 0.0f};
    static constexpr Vector3 kAim{6.0f, 0.0f, 0.0f};
    TowerController* tower = nullptr;
    BallFactory* cannon = nullptr;
};

// A shot is armed at once (a cannon ball to the hit rules), is listed by its factory and flies
// the ballistic path from the muzzle to the aim point, its apex 2 above the muzzle.
TEST_F(Cannon, AShotFliesThePathFromTheMuzzleToTheAimPoint) {
    engine::Object* ball = cannon->createBall(nullptr, false, -1);
    ASSERT_TRUE(ball);
    const BallInfo* info = ball->GetComponent<BallInfo>();
    EXPECT_EQ(info->rollerType, BallInfo::kCannonBall);
    EXPECT_TRUE(ball->CompareTag(tumble::names::kTagBall));
    EXPECT_EQ(ball->layer(), tumble::names::kLayerBall);
    ASSERT_EQ(cannon->ballList.size(), 1u);
    EXPECT_EQ(cannon->ballList[0].Get(), ball);

    auto* flight = ball->GetComponent<BallController>();
    ASSERT_TRUE(flight);
    Steps(1);
    EXPECT_NEAR(flight->path.start().x, kMuzzle.x, 1e-5f);
    EXPECT_NEAR(flight->path.start().y, kMuzzle.y, 1e-5f);
    EXPECT_NEAR(flight->path.end().x, kAim.x, 1e-5f);
    EXPECT_NEAR(flight->path.top().y, kMuzzle.y + 2.0f, 1e-4f);
    float highest = ball->transform().position().y;
    // Placed on the path each step; the gravity it keeps during the flight sags it by one step's
    // worth (g dt^2 = 0.004) at most.
    for (int i = 0; i < 10; ++i) {
        Steps(1);
        const Vector3 on = flight->path.GetPosition(flight->dTime);
        EXPECT_NEAR(ball->transform().position().x, on.x, 1e-3f);
        EXPECT_NEAR(ball->transform().position().y, on.y, 0.005f);
        highest = std::max(highest, ball->transform().position().y);
    }
    EXPECT_GT(highest, kMuzzle.y + 1.0f);
    ASSERT_TRUE(FlyToLanding(*flight));
    EXPECT_NEAR(ball->transform().position().x, kAim.x, 1.0f);
}

// At the landing the ball is pushed back towards the tower and down, and lives on the physics.
TEST_F(Cannon, ALandingPushesTheBallBackTowardsTheTower) {
    engine::Object* ball = cannon->createBall(nullptr, false, -1);
    auto* flight = ball->GetComponent<BallController>();
    auto* rb = ball->GetComponent<engine::Rigidbody>();
    ASSERT_TRUE(rb);
    ASSERT_TRUE(FlyToLanding(*flight));
    EXPECT_NEAR(flight->ForceDirect.x, 1.0f, 1e-4f);
    EXPECT_NEAR(flight->ForceDirect.z, 0.0f, 1e-4f);
    EXPECT_TRUE(rb->useGravity());
    Steps(1);
    // Placed on the path it had no speed of its own: any speed back towards the tower (-x) is
    // the push.
    EXPECT_LT(rb->velocity().x, -1.0f);
}

// A landed ball must move more than about 0.707 within each half second to live on; one that
// fails the check is gone and leaves its factory's list.
struct CreepCase {
    const char* name;
    float moved;
    bool ends;
};

class CannonStop : public Cannon, public ::testing::WithParamInterface<CreepCase> {};

TEST_P(CannonStop, ALandedBallThatCreepsEnds) {
    engine::Object* ball = cannon->createBall(nullptr, false, -1);
    auto* flight = ball->GetComponent<BallController>();
    engine::Handle<engine::Object> alive(ball);
    Steps(1);
    flight->state = 1;  // landed, held still by hand from here on
    auto* rb = ball->GetComponent<engine::Rigidbody>();
    rb->SetIsKinematic(true);
    const Vector3 start(20.0f, 3.0f, 0.0f);
    ball->transform().SetPosition(start);
    Steps(1);  // the check takes this place as its reference
    for (int i = 0; i < kStepsPerSecond / 2 - 1; ++i) Steps(1);
    ASSERT_TRUE(alive);
    ball->transform().SetPosition(start + Vector3(GetParam().moved, 0.0f, 0.0f));
    Steps(1);
    EXPECT_EQ(!alive, GetParam().ends);
    EXPECT_EQ(cannon->ballList.empty(), GetParam().ends);
}

INSTANTIATE_TEST_SUITE_P(Balls, CannonStop,
                         ::testing::Values(CreepCase{"Still", 0.0f, true}, CreepCase{"JustUnder", 0.70f, true},
                                           CreepCase{"JustOver", 0.71f, false}),
                         [](const ::testing::TestParamInfo<CreepCase>& p) { return std::string(p.param.name); });

TEST_F(Cannon, NoShotDuringGameOver) {
    game->updateGameState(tumble::RoundState::GameOver);
    EXPECT_EQ(cannon->createBall(nullptr, false, -1), nullptr);
    EXPECT_TRUE(cannon->ballList.empty());
}

// The tower's shot fires through the cannon on its object.
TEST_F(Cannon, TheTowersShotFiresTheCannon) {
    engine::Object* gunner = engine::Object::Create("gunner");
    tower->holdPlayer = engine::Object::Create("gunner copy");
    tower->selfPlayer = gunner;
    tower->isMain = true;
    tower->canFire = true;
    tower->MainPlayerFire();
    ASSERT_EQ(cannon->ballList.size(), 1u);
    EXPECT_EQ(cannon->ballList[0]->GetComponent<BallInfo>()->belongTo.Get(), gunner);
}

// A ball whose row gives it a lifetime ends when that runs out, even while it still flies.
TEST_F(Cannon, TheRowsLifetimeEndsABallInTheAir) {
    engine::Object* ball = cannon->createBall(nullptr, false, 1);  // the classic ball lives 15 s
    ASSERT_TRUE(ball);
    const BallInfo* info = ball->GetComponent<BallInfo>();
    ASSERT_TRUE(info->allBallInfo);
    EXPECT_TRUE(info->isStartAlive);
    auto* flight = ball->GetComponent<BallController>();
    flight->speed = 1e-5f;  // hangs near the muzzle for the whole test
    engine::Handle<engine::Object> alive(ball);
    Steps(14 * kStepsPerSecond + kStepsPerSecond / 2);
    ASSERT_TRUE(alive);
    EXPECT_EQ(flight->state, 0);
    Steps(kStepsPerSecond);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(cannon->ballList.empty());
}

// The player's cannon balls are sticky while the tower-stick buff runs and plain otherwise,
// whatever their row says; a shot without the player's body keeps the row's function.
struct StickCase {
    const char* name;
    bool player;
    bool stickBuff;
    int itemId;
    int function;
};

class CannonStick : public Cannon, public ::testing::WithParamInterface<StickCase> {};

TEST_P(CannonStick, TheBuffDecidesForThePlayer) {
    const StickCase& c = GetParam();
    engine::Object* owner = nullptr;
    if (c.player) {
        testutil::Character player = AddCharacter(false, Vector3(30.0f, 0.2f, 0.0f), 1);
        player.body->isBuffTowerStick = c.stickBuff;
        owner = player.root;
    }
    engine::Object* ball = cannon->createBall(owner, false, c.itemId);
    ASSERT_TRUE(ball);
    const BallInfo* info = ball->GetComponent<BallInfo>();
    ASSERT_TRUE(info->allBallInfo);
    EXPECT_EQ(info->allBallInfo->function, c.function);
    EXPECT_EQ(info->belongTo.Get(), owner);
}

INSTANTIATE_TEST_SUITE_P(Balls, CannonStick,
                         ::testing::Values(StickCase{"PlayerWithBuff", true, true, 1, 2},
                                           StickCase{"PlayerWithoutBuffSnowball", true, false, 5, 1},
                                           StickCase{"NoPlayerSnowball", false, false, 5, 2},
                                           StickCase{"NoPlayerClassic", false, false, 1, 1}),
                         [](const ::testing::TestParamInfo<StickCase>& p) { return std::string(p.param.name); });

// A cannon ball's size: the gunner's buff factors, the cannon-ball size level and the
// catalogue's cannon size (the bomb ball's is 1.5), for a bot also its ball row's factor.
struct SizeCase {
    const char* name;
    bool bot;
    float buffScale;
    float levelScale;  ///< 0: the level has no row
    float size;
};

class CannonSize : public Cannon, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(CannonSize, TheGunnerTheLevelAndTheCatalogueSizeTheBall) {
    const SizeCase& c = GetParam();
    auto setup = std::make_shared<tumble::MatchSetup>();
    setup->cannonLevel = 2;
    cannon->matchSetup = setup;
    if (c.levelScale > 0.0f) tumble::LoadStageAndBallXML::ballList1 = {{.id = 2, .modeScale = c.levelScale}};
    testutil::Character gunner = AddCharacter(c.bot, Vector3(30.0f, 0.2f, 0.0f), 1);
    gunner.controls->buffBulletScale = c.buffScale;
    gunner.controls->towerBulletScale = 2.0f;
    tumble::ThrowBallFactory::BotBall bot;
    bot.platformBulletId = 6;
    bot.platformBulletModel = tumble::PrefabTemplates::GetBallPrefab(6);
    bot.platformMaxScale = 3.0f;
    engine::Object* ball =
        c.bot ? cannon->createBall(gunner.root, true, -1, &bot) : cannon->createBall(gunner.root, false, 6);
    ASSERT_TRUE(ball);
    EXPECT_FLOAT_EQ(ball->transform().localScale().x, c.size);
    EXPECT_FLOAT_EQ(ball->transform().localScale().y, c.size);
}

INSTANTIATE_TEST_SUITE_P(Balls, CannonSize,
                         ::testing::Values(SizeCase{"Player", false, 1.0f, 0.0f, 2.0f * 1.5f},
                                           SizeCase{"PlayerBuffedAndLevelled", false, 1.5f, 1.2f, 3.0f * 1.2f * 1.5f},
                                           SizeCase{"Bot", true, 1.0f, 0.0f, 2.0f * 1.5f * 3.0f}),
                         [](const ::testing::TestParamInfo<SizeCase>& p) { return std::string(p.param.name); });

// A ball id names its ball look by its digits from the third on; a shorter id names none.
TEST(CannonBallNumber, TheDigitsFromTheThirdOnNameTheBall) {
    EXPECT_EQ(BallFactory::BallNumberOf(1203), 3);
    EXPECT_EQ(BallFactory::BallNumberOf(12015), 15);
    EXPECT_EQ(BallFactory::BallNumberOf(120), 0);
    EXPECT_EQ(BallFactory::BallNumberOf(12), std::nullopt);
    EXPECT_EQ(BallFactory::BallNumberOf(7), std::nullopt);
    EXPECT_EQ(BallFactory::BallNumberOf(-1203), std::nullopt);
}

// A ball id too short to name a ball still fires: the first ball look, with a log line.
TEST_F(Cannon, AnIdTooShortForABallNumberFiresTheFirstLook) {
    engine::LogCapture log;
    engine::Object* ball = cannon->createBall(nullptr, false, 12);
    ASSERT_TRUE(ball);
    EXPECT_TRUE(log.Contains("names no ball"));
    engine::Object* firstLook = tumble::PrefabTemplates::GetBallPrefab(tumble::kFirstBallLook).Instantiate();
    EXPECT_EQ(ball->name(), firstLook->name());
    EXPECT_EQ(cannon->ballList.size(), 1u);
}

// The same for the equipped ball when no catalogue item is equipped and the stage ball
// preference is too short.
TEST_F(Cannon, AShortStageBallPreferenceFiresTheFirstLook) {
    tumble::BallCatalogue::CanCatchType.reset();
    engine::Preferences::SetInt("MyStageMode", 5);
    engine::LogCapture log;
    engine::Object* ball = cannon->createBall(nullptr, false, -1);
    ASSERT_TRUE(ball);
    EXPECT_TRUE(log.Contains("names no ball"));
}

// The falling-ball dropper: an area 4 by 6 high above the world (the balls fall long before
// they leave it), seeded.
class Dropper : public testutil::BallStage {
protected:
    tumble::RandomBallFactory* MakeDropper(int ballNumber) {
        engine::Random::Global().Seed(99);
        engine::Object* area = engine::Object::Create("dropper");
        area->transform().SetPosition(kCentre);
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->bounds.extents = Vector3(2.0f, 0.5f, 3.0f);
        area->AddComponent<engine::MeshFilter>()->SetMesh(mesh);
        auto* dropper = area->AddComponent<tumble::RandomBallFactory>();
        dropper->ballNumber = ballNumber;
        return dropper;
    }

    static void ExpectInArea(const std::vector<engine::Handle<engine::Object>>& balls) {
        for (const auto& b : balls) {
            ASSERT_TRUE(b);
            const Vector3 p = b->transform().position();
            EXPECT_LE(std::abs(p.x - kCentre.x), 2.0f);
            EXPECT_LE(std::abs(p.z - kCentre.z), 3.0f);
            EXPECT_LE(p.y, kCentre.y);
        }
    }

    static constexpr Vector3 kCentre{10.0f, 5000.0f, -4.0f};
};

TEST_F(Dropper, MakesOneHoveringBallWhenItStarts) {
    tumble::RandomBallFactory* dropper = MakeDropper(1);
    Steps(10);
    ASSERT_EQ(dropper->hoveringBalls().size(), 1u);
    const engine::Object* ball = dropper->hoveringBalls()[0].Get();
    EXPECT_EQ(ball->GetComponent<BallController>()->state, 2);
    EXPECT_NEAR(ball->transform().position().y, kCentre.y, 1e-3f);
    EXPECT_FLOAT_EQ(ball->transform().localScale().x, 2.0f);
    ExpectInArea(dropper->hoveringBalls());
    EXPECT_TRUE(dropper->getBallList().empty());
}

// How many balls a run drops within 30 s: the one made at start, then one each 2 to 6 s while
// the run lasts.
struct RunCase {
    const char* name;
    int ballNumber;
    int minDropped;
    int maxDropped;
};

class DropperRun : public Dropper, public ::testing::WithParamInterface<RunCase> {};

TEST_P(DropperRun, DropsTheRunsBalls) {
    const RunCase& c = GetParam();
    tumble::RandomBallFactory* dropper = MakeDropper(c.ballNumber);
    Steps(1);
    dropper->runBalls();
    EXPECT_TRUE(dropper->hoveringBalls().empty());
    ASSERT_EQ(dropper->getBallList().size(), 1u);
    EXPECT_EQ(dropper->getBallList()[0]->GetComponent<BallController>()->state, 1);
    Steps(30 * kStepsPerSecond);
    const int dropped = static_cast<int>(dropper->getBallList().size());
    EXPECT_GE(dropped, c.minDropped);
    EXPECT_LE(dropped, c.maxDropped);
    EXPECT_TRUE(dropper->hoveringBalls().empty());
    ExpectInArea(dropper->getBallList());
    if (c.ballNumber >= 0) {
        EXPECT_EQ(dropper->madeInRun(), 0);  // the run is over
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, DropperRun,
                         ::testing::Values(RunCase{"Default", 1, 1, 1}, RunCase{"Three", 3, 3, 3},
                                           RunCase{"WithoutEnd", -1, 6, 16}),
                         [](const ::testing::TestParamInfo<RunCase>& p) { return std::string(p.param.name); });

// A released ball that ends leaves the dropper's list.
TEST_F(Dropper, AnEndedBallLeavesTheList) {
    tumble::RandomBallFactory* dropper = MakeDropper(1);
    Steps(1);
    dropper->runBalls();
    ASSERT_EQ(dropper->getBallList().size(), 1u);
    engine::Object* ball = dropper->getBallList()[0].Get();
    ball->GetComponent<BallController>()->BestDestroySlef();
    EXPECT_TRUE(dropper->getBallList().empty());
}

}  // namespace

namespace {

// A cannon ball makes a star where it touches another character, never on its own gunner.
TEST_F(Cannon, AStarMarksATouchedCharacterButNotTheGunner) {
    testutil::Character gunner = AddCharacter(false, Vector3(-10.0f, 0.2f, 0.0f), 1);
    testutil::Character other = AddCharacter(true, Vector3(10.0f, 0.2f, 0.0f), 2);
    struct Case {
        const char* what;
        const testutil::Character* touched;
        size_t stars;
    };
    for (const Case& c : {Case{"the gunner's own chest", &gunner, 0}, Case{"another character's chest", &other, 1}}) {
        SCOPED_TRACE(c.what);
        engine::Object* ball = cannon->createBall(gunner.root, false, -1);
        ASSERT_TRUE(ball);
        engine::Object& chest = *c.touched->body->ragdoll->partChest.transform.Get();
        ASSERT_EQ(chest.layer(), tumble::names::kLayerPlayer1);
        const size_t before = engine::World::ObjectCount();
        ball->GetComponent<BallController>()->OnCollisionEnter(ContactWith(chest));
        EXPECT_EQ(engine::World::ObjectCount() - before, c.stars);
    }
}

}  // namespace
