// The bots' limb drives: the shared torso, leg and hand drives under the bots' tuning, measured on
// a rig of free segments where one step shows exactly what each drive call pushed.
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ai/BotDriveRig.h"
#include "characters/CharacterTestUtil.h"
#include "ai/AIBodyMotion.h"
#include "ai/AIHandAction.h"
#include "ai/AILegAction.h"
#include "ai/AITorsoAction.h"
#include "characters/BodyMotion.h"
#include "characters/ColliderController.h"
#include "characters/HandAction.h"
#include "characters/LegAction.h"
#include "characters/TorsoAction.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider.h"

namespace {

using engine::Vector3;
using testutil::FreeRig;
using RoleState = tumble::GameConstants::RoleState;
namespace Math3 = engine::Math3;

constexpr float kStep = 0.02f;
const Vector3 kUp(0.0f, 1.0f, 0.0f);
const Vector3 kDown(0.0f, -1.0f, 0.0f);

class BotDriveTest : public testutil::BodyTestWorld {
protected:
    void SetUp() override {
        BodyTestWorld::SetUp();
        rig = FreeRig::Create();
        Frames(1, kStep);  // components enabled, the world settled at rest
    }
    void Step() { Frames(1, kStep); }
    /// The force a segment was given over the last step, from its change of velocity.
    static Vector3 ForceOn(const tumble::BodyEntity& part, const FreeRig::Motion& before) {
        return (part.rigidbody->velocity() - before.v) * part.rigidbody->mass() / kStep;
    }
    /// The torque a segment was given over the last step, from its change of spin (the spheres'
    /// inertia is the same about every axis).
    static Vector3 TorqueOn(const tumble::BodyEntity& part, const FreeRig::Motion& before) {
        return (part.rigidbody->angularVelocity() - before.w) * part.rigidbody->inertiaTensor().x / kStep;
    }
    static void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const char* what) {
        EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
        EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
        EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
    }
    tumble::HandAction& hands() { return *rig.motion->hands; }
    tumble::LegAction& legs() { return *rig.motion->legs; }
    tumble::TorsoAction& torso() { return *rig.motion->torso; }

    FreeRig rig;
};

// ---------------------------------------------------------------------------------------------
// The bots' motion

TEST_F(BotDriveTest, TheBotsMotionMakesTheBotsDrivesOnceAndRunsThemOnlyWhileGo) {
    EXPECT_NE(dynamic_cast<tumble::AITorsoAction*>(rig.motion->torso.get()), nullptr);
    EXPECT_NE(dynamic_cast<tumble::AILegAction*>(rig.motion->legs.get()), nullptr);
    EXPECT_NE(dynamic_cast<tumble::AIHandAction*>(rig.motion->hands.get()), nullptr);
    tumble::TorsoAction* first = rig.motion->torso.get();
    rig.motion->Initialize();
    EXPECT_EQ(rig.motion->torso.get(), first) << "a second Initialize keeps the drives";

    // Standing awake on the ground: the torso lifts the trunk, the legs pass its reaction on.
    rig.body->state = RoleState::Idle;
    rig.body->onGround = true;
    torso().timeSinceUnconsious = torso().timeSinceOffGround = 10.0f;
    rig.motion->isGo = false;
    const FreeRig::Motion chest = FreeRig::Read(rig.ragdoll->partChest);
    rig.motion->OnFixedUpdate();
    Step();
    ExpectNear(ForceOn(rig.ragdoll->partChest, chest), Vector3(0.0f), 1e-3f, "no drive runs while not go");

    rig.motion->isGo = true;
    const FreeRig::Motion chest2 = FreeRig::Read(rig.ragdoll->partChest);
    rig.motion->OnFixedUpdate();
    Step();
    EXPECT_GT(ForceOn(rig.ragdoll->partChest, chest2).y, 1.0f);
}

// ---------------------------------------------------------------------------------------------
// Hand motion solver

TEST_F(BotDriveTest, TimeFromAccelerationTable) {
    struct Case {
        float v, x, a, t;
    };
    // Time to arrive at rest: accelerate, then brake from the switch time on.
    for (const Case c : {
             Case{0.0f, 0.0f, 0.0f, 0.0f},          // nowhere to go
             Case{0.0f, 1.0f, 0.0f, 10000.0f},      // no speed, no push: never
             Case{-1.0f, 1.0f, 0.0f, 10000.0f},     // moving away, no push: never
             Case{2.0f, 1.0f, 0.0f, 0.5f},          // coasting
             Case{0.0f, 1.0f, 2.0f, 1.4142135f},    // from rest: 2√(x/a)
             Case{0.0f, -1.0f, 2.0f, 10000.0f},     // pushing the wrong way
             Case{0.0f, -1.0f, -2.0f, 1.4142135f},  // the same mirrored
             Case{3.0f, 1.0f, -1.0f, 6.7416575f},   // too fast: only the late root is valid
             Case{-2.0f, -1.5f, 1.0f, 0.5857864f},  // both roots valid: the sooner
         }) {
        SCOPED_TRACE(testing::Message() << c.v << " " << c.x << " " << c.a);
        EXPECT_NEAR(tumble::HandAction::TimeFromAcceleration(c.v, c.x, c.a), c.t, 1e-4f);
    }
}

TEST_F(BotDriveTest, AccelerationFromTimeTableAndItsRefusals) {
    struct Case {
        float v, x, t, a;
    };
    for (const Case c : {
             Case{0.0f, 1.0f, 1.0f, 4.0f},                                     // from rest: 4x/t²
             Case{2.0f, 0.0f, 0.5f, -2.0f * (1.0f + std::sqrt(2.0f)) / 0.5f},  // only braking works
             Case{1.0f, 1.0f, 1.0f, 1.0f - std::sqrt(2.0f)},                   // both work: the gentler
         }) {
        SCOPED_TRACE(testing::Message() << c.v << " " << c.x << " " << c.t);
        engine::LogCapture log;
        EXPECT_NEAR(tumble::HandAction::AccelerationFromTime(c.v, c.x, c.t), c.a, 1e-4f);
        EXPECT_EQ(log.Records().size(), 0u);
    }
    {
        engine::LogCapture log;
        EXPECT_EQ(tumble::HandAction::AccelerationFromTime(1.0f, 1.0f, 0.0f), 0.0f);
        EXPECT_TRUE(log.Contains("t can't be 0"));
    }
    {
        // Standing at the goal with nothing to do has no acceleration that "arrives".
        engine::LogCapture log;
        EXPECT_EQ(tumble::HandAction::AccelerationFromTime(0.0f, 0.0f, 1.0f), 10000.0f);
        EXPECT_TRUE(log.Contains("did not find possitive solutions AccelerationFromTime("));
    }
}

TEST_F(BotDriveTest, SolveTable) {
    struct Case {
        const char* what;
        Vector3 offset, velocity, expected;
    };
    for (const Case& c : {
             Case{"at the target, moving: stop, within the budget", {0, 0, 0}, {2, 0, 0}, {-15, 0, 0}},
             Case{"at the target, creeping: stop in one step", {0, 0, 0}, {0, 0.1f, 0}, {0, -5, 0}},
             Case{"far, at rest: the whole budget towards it", {0, 0, 2}, {0, 0, 0}, {0, 0, 15}},
             Case{"inside the dead zone: a share of it", {0, 0.05f, 0}, {0, 0, 0}, {0, 7.5f, 0}},
             Case{"rushing in: brake with all of it", {0.2f, 0, 0}, {5, 0, 0}, {-15, 0, 0}},
         }) {
        SCOPED_TRACE(c.what);
        ExpectNear(hands().Solve(c.offset, c.velocity, 15.0f, 0.1f), c.expected, 1e-3f, c.what);
    }
    // Drifting sideways: part of the budget goes to killing the drift, the rest towards the target.
    const Vector3 a = hands().Solve(Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f), 15.0f, 0.1f);
    EXPECT_GT(a.x, 0.0f);
    EXPECT_LT(a.z, 0.0f);
    EXPECT_NEAR(Math3::Magnitude(a), 15.0f, 1e-3f);
    EXPECT_FLOAT_EQ(hands().on, a.x);
    EXPECT_FLOAT_EQ(hands().off, a.z);
}

TEST_F(BotDriveTest, SolveRefusesAZeroDeadZoneOrBudgetByName) {
    struct Case {
        float maxAcceleration, deadZone;
        const char* message;
    };
    for (const Case c : {Case{15.0f, 0.0f, "deadZone can't be 0"}, Case{0.0f, 0.1f, "maxAcceleration can't be 0"},
                         Case{0.0f, 0.0f, "deadZone can't be 0"}}) {
        SCOPED_TRACE(c.message);
        engine::LogCapture log;
        EXPECT_EQ(hands().Solve(Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f), c.maxAcceleration, c.deadZone),
                  Vector3(0.0f));
        EXPECT_TRUE(log.Contains(c.message));
    }
}

// ---------------------------------------------------------------------------------------------
// Hand placement and the target search

TEST_F(BotDriveTest, AHandAtItsTargetWithNoRelativeVelocityGetsOnlyTheGravityCompensation) {
    const tumble::BodyEntity& hand = rig.ragdoll->partRightHand;
    // Hand and ball move alike: no relative velocity.
    hand.rigidbody->SetVelocity(Vector3(0.3f, 0.0f, -0.2f));
    rig.ragdoll->partBall.rigidbody->SetVelocity(Vector3(0.3f, 0.0f, -0.2f));
    const FreeRig::Motion h = FreeRig::Read(hand);
    const FreeRig::Motion hips = FreeRig::Read(rig.ragdoll->partHips);
    hands().PlaceHand(rig.ragdoll->partRightArm, hand, hand.rigidbody->worldCenterOfMass(), true, false, nullptr);
    Step();
    ExpectNear(ForceOn(hand, h), kUp * 100.0f, 1e-3f, "hand");
    ExpectNear(ForceOn(rig.ragdoll->partHips, hips), kDown * 100.0f, 1e-3f, "hips");
}

/// A sweep from the hand straight ahead (+z) between two equal blocks, one each side.
class FindTargetTest : public BotDriveTest {
protected:
    engine::Object* Block(float side, const char* tag) {
        // Inner faces 0.1 m either side of the sweep, 0.15 m to 0.25 m ahead of the hand.
        engine::Object* b = testutil::MakeBox(Hand() + Vector3(side * 0.2f, 0.0f, 0.2f), Vector3(0.2f, 0.2f, 0.1f), tag,
                                              0.0f, tumble::names::kLayerGround);
        return b;
    }
    Vector3 Hand() const { return Vector3(0.0f, 3.0f, 0.0f); }
    tumble::HandAction::ScanMem Mem() const {
        tumble::HandAction::ScanMem m;
        m.pos = m.hand = Hand();
        m.shoulder = Hand() - Vector3(0.0f, 0.0f, 0.5f);
        return m;
    }
};

TEST_F(FindTargetTest, WithNothingNearTheHandGoesToTheFullTargetWhileTheScanKeepsTheClampedPoint) {
    tumble::HandAction::ScanMem mem = Mem();
    engine::Handle<engine::Collider> found;
    const Vector3 W = Hand() + Vector3(0.0f, 0.0f, 1.0f);
    const Vector3 result = hands().FindTarget(mem, W, found);
    ExpectNear(result, W, 1e-6f, "result");
    ExpectNear(mem.pos, Hand() + Vector3(0.0f, 0.0f, 0.3f), 1e-6f, "scan memory");
    EXPECT_FALSE(found);
}

TEST_F(FindTargetTest, ASurfaceTaggedTargetWinsOverAnEqualPlainOne) {
    for (const float targetSide : {-1.0f, 1.0f}) {
        SCOPED_TRACE(targetSide);
        engine::World::Reset();
        rig = FreeRig::Create();
        Block(targetSide, "Target");
        Block(-targetSide, "Untagged");
        Step();
        tumble::HandAction::ScanMem mem = Mem();
        engine::Handle<engine::Collider> found;
        const Vector3 result = hands().FindTarget(mem, Hand() + Vector3(0.0f, 0.0f, 1.0f), found);
        ASSERT_TRUE(found);
        EXPECT_TRUE(found->object().CompareTag("Target"));
        // Close to the sweep and to the hand: the hand goes onto the target's surface.
        EXPECT_NEAR(result.x - Hand().x, targetSide * 0.1f, 0.01f);
    }
}

// ---------------------------------------------------------------------------------------------
// The leg step table

struct LegCase {
    float phase;
    // The band the phase falls in for legType 0; legType 1 runs the table backwards.
    int band0, band1;
};

class LegTableTest : public BotDriveTest, public ::testing::WithParamInterface<int> {
protected:
    /// Expected for one band, W the walk vector, Q the feedback, k the spring unit.
    struct Band {
        Vector3 thighTarget, legTarget;
        float thighSpring, legSpring;
        Vector3 footForce, reaction;
    };
    static Band Expected(int band, const Vector3& W, const Vector3& Q, float k) {
        switch (band) {
            case 0: return {W + kDown, -W - kUp, 3 * k, k, kUp * 20.0f, kDown * 20.0f};
            case 1: return {W, W, 2 * k, 3 * k, Vector3(0.0f), Vector3(0.0f)};
            case 2: return {W + kDown, kDown, k, k, Q * 0.2f, -Q * 0.2f};
            case 3: return {-W + kDown, -W + kDown, k, k, Q * 0.2f, -Q * 0.2f};
            default: return {-W + kDown, -W, k, k, Vector3(0.0f), Vector3(0.0f)};
        }
    }
    /// The alignment torque a segment at rest gets: turning `axis` towards `target`, at most `spring`.
    static Vector3 AlignTorque(const Vector3& axis, const Vector3& target, float spring) {
        const Vector3 c = glm::cross(Math3::Normalized(axis), Math3::Normalized(target));
        return Math3::ClampMagnitude(Math3::Normalized(c) * std::asin(std::min(Math3::Magnitude(c), 1.0f)) * spring,
                                     spring);
    }
};

TEST_P(LegTableTest, EachBandTurnsThighAndLegPressesTheFootAndHandsBackItsReaction) {
    const int legType = GetParam();
    const Vector3 W(0.5f, 0.0f, 0.25f);
    const Vector3 Q(3.0f, -60.0f, 1.5f);
    const float tonus = 0.75f;
    struct Kind {
        const char* name;
        bool bot;
    };
    for (const Kind kind : {Kind{"bot", true}, Kind{"player", false}}) {
        for (const LegCase c : {LegCase{0.05f, 0, 4}, LegCase{1.35f, 1, 2}, LegCase{0.6f, 2, 1}, LegCase{2.75f, 3, 1},
                                LegCase{0.95f, 4, 0}}) {
            SCOPED_TRACE(testing::Message() << kind.name << " legType " << legType << " phase " << c.phase);
            engine::World::Reset();
            rig = FreeRig::Create();
            const tumble::Ragdoll& r = *rig.ragdoll;
            // The lower leg's own axis differs from the thigh's, so it shows which one it turns by.
            r.partLeftThigh.transform->transform().SetRotation(Math3::Euler(0.0f, 0.0f, 25.0f));
            r.partLeftLeg.transform->transform().SetRotation(Math3::Euler(-40.0f, 0.0f, 0.0f));
            Step();
            std::unique_ptr<tumble::LegAction> player;
            tumble::LegAction* drive = &legs();
            if (!kind.bot) {
                player = std::make_unique<tumble::LegAction>(*rig.body, *rig.ragdoll, *rig.motion);
                drive = player.get();
            }
            drive->legType = legType;
            rig.controls->walkDirection = W;
            const Vector3 thighAxis = r.partLeftThigh.transform->transform().up();
            const Vector3 legAxis = r.partLeftLeg.transform->transform().up();
            const FreeRig::Motion thigh = FreeRig::Read(r.partLeftThigh), leg = FreeRig::Read(r.partLeftLeg),
                                  foot = FreeRig::Read(r.partLeftFoot);

            const Vector3 reaction =
                drive->AnimateLeg(r.partLeftThigh, r.partLeftLeg, r.partLeftFoot, c.phase, Q, tonus);
            Step();

            const Band e = Expected(legType == 0 ? c.band0 : c.band1, W, Q, 20.0f * tonus);
            ExpectNear(reaction, e.reaction, 1e-4f, "reaction");
            ExpectNear(ForceOn(r.partLeftFoot, foot), e.footForce, 1e-2f, "foot force");
            ExpectNear(TorqueOn(r.partLeftThigh, thigh), AlignTorque(thighAxis, e.thighTarget, e.thighSpring), 1e-2f,
                       "thigh torque");
            ExpectNear(TorqueOn(r.partLeftLeg, leg),
                       AlignTorque(kind.bot ? legAxis : thighAxis, e.legTarget, e.legSpring), 1e-2f,
                       "lower leg torque");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(LegTypes, LegTableTest, ::testing::Values(0, 1));

TEST_F(BotDriveTest, TheBotsGaitRunsTwoCyclesASecondAndItsStanceSharesTheBalanceAsThePlayers) {
    const tumble::Ragdoll& r = *rig.ragdoll;
    Frames(37, kStep);
    rig.body->state = RoleState::Walk;
    legs().RunAnimation(Vector3(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(legs().legPhase, 2.0f * engine::Time::realtimeSinceStartup());

    struct Kind {
        const char* name;
        bool bot;
        float ball, foot;
    };
    for (const Kind kind : {Kind{"bot", true, 0.6f, 0.8f}, Kind{"player", false, 0.6f, 0.8f}}) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<tumble::LegAction> player;
        tumble::LegAction* drive = &legs();
        if (!kind.bot) {
            player = std::make_unique<tumble::LegAction>(*rig.body, *rig.ragdoll, *rig.motion);
            drive = player.get();
        }
        const Vector3 Q(0.0f, -100.0f, 0.0f);
        const FreeRig::Motion ball = FreeRig::Read(r.partBall), left = FreeRig::Read(r.partLeftFoot),
                              right = FreeRig::Read(r.partRightFoot);
        drive->StandAnimation(Q, 1.0f);
        Step();
        ExpectNear(ForceOn(r.partBall, ball), Q * kind.ball, 1e-2f, "ball");
        ExpectNear(ForceOn(r.partLeftFoot, left), Q * kind.foot, 1e-2f, "left foot");
        ExpectNear(ForceOn(r.partRightFoot, right), Q * kind.foot, 1e-2f, "right foot");
    }
}

TEST_F(BotDriveTest, TheBallRollsFasterWalkingThanSteppingRound) {
    const Vector3 W(0.6f, 0.0f, -0.3f);
    rig.controls->walkDirection = W;
    const float radius = FreeRig::kRadius;
    struct Case {
        const char* what;
        bool bot;
        RoleState state;
        float speed;  // rolling speed per unit of walk vector
    };
    for (const Case& c :
         {Case{"bot walking", true, RoleState::Walk, 2.0f}, Case{"bot stepping round", true, RoleState::Idle, 1.2f},
          Case{"player walking", false, RoleState::Walk, 1.5f},
          Case{"player stepping round", false, RoleState::Idle, 1.5f}}) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<tumble::LegAction> player;
        tumble::LegAction* drive = &legs();
        if (!c.bot) {
            player = std::make_unique<tumble::LegAction>(*rig.body, *rig.ragdoll, *rig.motion);
            drive = player.get();
        }
        rig.body->state = c.state;
        drive->RotateBall();
        ExpectNear(rig.ragdoll->partBall.rigidbody->angularVelocity(), Vector3(W.z, 0.0f, -W.x) * c.speed / radius,
                   1e-3f, "spin");
    }
}

TEST_F(BotDriveTest, ABotsTakeOffAlsoRollsAndPushesTheBallAndPushesOffTheGround) {
    const Vector3 W(0.0f, 0.0f, 0.8f);
    struct Case {
        const char* what;
        bool bot;
        float rollSpeed;  // the ball's rolling speed per unit of walk vector after the take-off
        float push;       // N along the walk on the ball besides the take-off impulse
        bool groundPushedDown;
    };
    for (const Case& c : {Case{"bot", true, 2.0f, 300.0f, true}, Case{"player", false, 0.0f, 0.0f, false}}) {
        SCOPED_TRACE(c.what);
        engine::World::Reset();
        rig = FreeRig::Create();
        Step();
        std::unique_ptr<tumble::LegAction> player;
        tumble::LegAction* drive = &legs();
        if (!c.bot) {
            player = std::make_unique<tumble::LegAction>(*rig.body, *rig.ragdoll, *rig.motion);
            drive = player.get();
        }
        rig.body->state = RoleState::Jump;
        rig.body->onGround = true;
        rig.body->jump = true;
        rig.controls->walkDirection = W;
        rig.controls->unsmoothedWalkSpeed = 0.0f;  // no forward impulse: only the push moves the ball along
        // The body stands on a movable platform (free, far below, heavy enough to take any push).
        tumble::BodyEntity platform;
        FreeRig::Segment(platform, "platform", Vector3(0.0f, -20.0f, 0.0f));
        platform.rigidbody->SetMass(1000.0f);
        auto* ground = rig.ballObject->AddComponent<tumble::ColliderController>();
        ground->groundRigids.emplace_back(platform.rigidbody.Get());
        rig.body->groundManager = ground;
        const tumble::BodyEntity& ball = rig.ragdoll->partBall;
        const FreeRig::Motion before = FreeRig::Read(ball), under = FreeRig::Read(platform);
        drive->OnPhysicsStep(Vector3(0.0f));
        EXPECT_FALSE(rig.body->jump);
        EXPECT_TRUE(rig.body->skipLimiting);
        ExpectNear(ball.rigidbody->angularVelocity(), Vector3(W.z, 0.0f, -W.x) * c.rollSpeed / FreeRig::kRadius, 1e-3f,
                   "spin");
        Step();
        // The take-off impulse on the ball is straight up; the push is what moves it along.
        EXPECT_NEAR(ForceOn(ball, before).z, W.z * c.push, 0.05f);
        EXPECT_GT(ForceOn(ball, before).y, 1.0f);
        // The platform takes the walk push back, and a bot's take-off pushes it down as hard as
        // the 0.9 share of the upward impulse lifts the body, spread over the step.
        const float weight = rig.body->weight;
        const float lift = weight * std::sqrt(1.5f / 9.81f) * 0.9f / kStep;
        const Vector3 pushed = ForceOn(platform, under);
        EXPECT_NEAR(pushed.z, -W.z * c.push, 0.05f);
        EXPECT_NEAR(pushed.y, c.groundPushedDown ? -lift : 0.0f, 0.5f);
    }
}

// ---------------------------------------------------------------------------------------------
// The torso pose

TEST_F(BotDriveTest, TheBotsTrunkLiftsMostlyByTheChestAndByWaistAndHipsLookingDown) {
    struct Case {
        const char* what;
        bool bot;
        float lookY;
        float head, chest, waist, hips;  // shares of the weight lifting each
    };
    for (const Case& c : {
             Case{"bot, looking level", true, 0.0f, 0.32f, 0.96f, 0.32f, 0.0f},
             Case{"bot, looking down", true, -1.0f, 0.0f, 0.0f, 0.8f, 0.8f},
             Case{"player, looking level", false, 0.0f, 0.32f, 0.32f, 0.32f, 0.32f},
             Case{"player, looking down", false, -1.0f, 0.0f, 0.0f, 0.0f, 0.0f},
         }) {
        SCOPED_TRACE(c.what);
        engine::World::Reset();
        rig = FreeRig::Create();
        Step();
        std::unique_ptr<tumble::TorsoAction> player;
        tumble::TorsoAction* drive = &torso();
        if (!c.bot) {
            player = std::make_unique<tumble::TorsoAction>(*rig.body, *rig.ragdoll, *rig.motion);
            drive = player.get();
        }
        // Awake and on the ground for long enough to lift fully; not standing on anything, so the
        // pose's turns are left out and only its forces show.
        rig.body->state = RoleState::Walk;
        rig.body->targetDirection = Vector3(0.0f, c.lookY, c.lookY == 0.0f ? 1.0f : 0.0f);
        drive->timeSinceUnconsious = drive->timeSinceOffGround = 10.0f;
        const tumble::Ragdoll& r = *rig.ragdoll;
        // Hips and head pulled over the ball: the rig stands straight, so no sideways pull.
        const FreeRig::Motion head = FreeRig::Read(r.partHead), chest = FreeRig::Read(r.partChest),
                              waist = FreeRig::Read(r.partWaist), hips = FreeRig::Read(r.partHips);
        const Vector3 feedback = drive->ApplyTorsoPose(1.0f, 1.0f, 0.0f, 1.0f);
        Step();
        const float weight = rig.body->weight;
        EXPECT_NEAR(ForceOn(r.partHead, head).y, c.head * weight, 0.05f);
        EXPECT_NEAR(ForceOn(r.partChest, chest).y, c.chest * weight, 0.05f);
        EXPECT_NEAR(ForceOn(r.partWaist, waist).y, c.waist * weight, 0.05f);
        EXPECT_NEAR(ForceOn(r.partHips, hips).y, c.hips * weight, 0.05f);
        const float thighs = c.bot ? 0.0f : 2.0f * c.head;
        EXPECT_NEAR(feedback.y, -(c.head + c.chest + c.waist + c.hips + thighs) * weight, 0.05f);
    }
}

TEST_F(BotDriveTest, TheIdleSwayLeansABotsChestAndWaistButNotThePlayers) {
    struct Turn {
        float pitch, spring, damping;  // where the segment is turned to, and how hard
    };
    struct Case {
        const char* what;
        bool bot;
        Turn chest, waist, hips;
    };
    // At the sway's forward extreme the bend is 1: the bot's chest leans 40 degrees, its waist
    // half that; the player's trunk stays with the look.
    for (const Case& c : {Case{"bot", true, {40, 4, 20}, {20, 2, 30}, {0, 1, 40}},
                          Case{"player", false, {0, 40, 160}, {0, 40, 160}, {0, 40, 160}}}) {
        SCOPED_TRACE(c.what);
        engine::World::Reset();
        rig = FreeRig::Create();
        Step();
        std::unique_ptr<tumble::TorsoAction> player;
        tumble::TorsoAction* drive = &torso();
        if (!c.bot) {
            player = std::make_unique<tumble::TorsoAction>(*rig.body, *rig.ragdoll, *rig.motion);
            drive = player.get();
        }
        rig.body->state = RoleState::Idle;
        rig.body->onGround = true;
        rig.controls->targetYawAngle = 30.0f;
        drive->timeSinceUnconsious = drive->timeSinceOffGround = 10.0f;
        drive->idleAnimationPhase = 0.75f - engine::Time::deltaTime() / drive->idleAnimationDuration;
        const tumble::Ragdoll& r = *rig.ragdoll;
        const FreeRig::Motion chest = FreeRig::Read(r.partChest), waist = FreeRig::Read(r.partWaist),
                              hips = FreeRig::Read(r.partHips);
        drive->IdleAnimation();
        EXPECT_NEAR(drive->idleAnimationPhase, 0.75f, 1e-5f);
        Step();
        // The look turns are accelerations: the change of spin is the turn's torque times the step.
        auto expect = [&](const tumble::BodyEntity& part, const FreeRig::Motion& before, const Turn& t,
                          const char* name) {
            const Vector3 turn = tumble::BodyMotion::LookTorque(before.q, Math3::Euler(t.pitch, 30, 0), Vector3(0.0f),
                                                                t.spring, t.damping);
            ExpectNear((part.rigidbody->angularVelocity() - before.w) / kStep, turn, 0.05f * Math3::Magnitude(turn),
                       name);
        };
        expect(r.partChest, chest, c.chest, "chest");
        expect(r.partWaist, waist, c.waist, "waist");
        expect(r.partHips, hips, c.hips, "hips");
    }
}

TEST_F(BotDriveTest, TheBotsTrunkGripsAgainOverTheFirstSecondAwake) {
    rig.body->state = RoleState::Walk;
    rig.body->onGround = false;
    struct Case {
        float awake;  // s since the body was last unconscious
        float chestShare;
    };
    // Lift: u = awake / 3, trunk grip s = 2 × min(awake, 1); chest lift s × u × 0.8 × weight × 0.6.
    for (const Case c : {Case{0.5f, 2 * 0.5f * (0.5f / 3) * 0.8f * 0.6f}, Case{1.5f, 2 * 1.0f * 0.5f * 0.8f * 0.6f},
                         Case{3.0f, 2 * 1.0f * 1.0f * 0.8f * 0.6f}}) {
        SCOPED_TRACE(c.awake);
        torso().timeSinceUnconsious = c.awake;
        torso().timeSinceOffGround = 10.0f;
        const FreeRig::Motion chest = FreeRig::Read(rig.ragdoll->partChest);
        torso().ApplyTorsoPose(1.0f, 1.0f, 0.0f, 1.0f);
        Step();
        EXPECT_NEAR(ForceOn(rig.ragdoll->partChest, chest).y, c.chestShare * rig.body->weight, 0.05f);
    }
}

// ---------------------------------------------------------------------------------------------
// The arms

TEST_F(BotDriveTest, ArmStateTable) {
    struct Case {
        const char* what;
        RoleState state;
        bool stoodUp, lift;
        // Expected: reach of both arms, arm pitch, held ball shown, held ball kept, marker shown.
        float reach, pitch;
        bool ballShown, ballKept, markerShown;
    };
    constexpr float kAsked = 0.35f;  // the controller's reach before the step
    constexpr float kLook = 12.0f;   // the controller's pitch
    for (const Case& c : {
             Case{"idle with a raised ball after standing up", RoleState::Idle, true, true, 1, -90, true, true, true},
             Case{"idle with a raised ball before standing up", RoleState::Idle, false, true, kAsked, kLook, true, true,
                  true},
             Case{"walking with a raised ball, not yet stood up", RoleState::Walk, false, true, 1, -90, true, true,
                  true},
             Case{"jumping with a raised ball", RoleState::Jump, true, true, 1, -90, true, true, true},
             Case{"walking without a raised ball drops the ball object", RoleState::Walk, true, false, kAsked, kLook,
                  false, false, false},
             Case{"jumping without a raised ball drops it too", RoleState::Jump, true, false, kAsked, kLook, false,
                  false, false},
             Case{"sliding without a raised ball", RoleState::Slide, true, false, 0, kLook, false, false, false},
             Case{"sliding with a raised ball", RoleState::Slide, true, true, kAsked, kLook, true, true, true},
             Case{"free fall without a raised ball", RoleState::FreeFall, true, false, 0, kLook, false, false, false},
             Case{"spawning hides the ball but keeps it", RoleState::Spawning, true, true, 0, kLook, false, true,
                  false},
             Case{"falling", RoleState::Fall, true, true, 0, kLook, false, true, false},
             Case{"unconscious", RoleState::Unconscious, true, true, 0, kLook, false, true, false},
             Case{"dead", RoleState::Dead, true, false, 0, kLook, false, true, false},
         }) {
        SCOPED_TRACE(c.what);
        engine::World::Reset();
        rig = FreeRig::Create();
        engine::Object* ball = engine::Object::Create("held ball");
        engine::Object* marker = engine::Object::Create("aim marker");
        rig.body->canCatch = ball;
        rig.body->Quad = marker;
        rig.body->state = c.state;
        rig.body->isStandUp = c.stoodUp;
        rig.body->setIsLift(c.lift);
        rig.controls->leftExtend = rig.controls->rightExtend = kAsked;
        rig.controls->targetPitchAngle = kLook;
        hands().OnPhysicsStep();
        EXPECT_FLOAT_EQ(rig.controls->leftExtend, c.reach);
        EXPECT_FLOAT_EQ(rig.controls->rightExtend, c.reach);
        EXPECT_FLOAT_EQ(hands().targetPitchAngle, c.pitch);
        EXPECT_EQ(ball->activeSelf(), c.ballShown);
        EXPECT_EQ(rig.body->canCatch.Get() == ball, c.ballKept);
        EXPECT_EQ(marker->activeSelf(), c.markerShown);
    }
}

TEST_F(BotDriveTest, AWalkingPlayerRaisesItsBallOnlyAfterStandingUp) {
    tumble::HandAction player(*rig.body, *rig.ragdoll, *rig.motion);
    rig.body->state = RoleState::Walk;
    rig.body->setIsLift(true);
    rig.body->isStandUp = false;
    rig.controls->targetPitchAngle = 12.0f;
    player.OnPhysicsStep();
    EXPECT_FLOAT_EQ(player.targetPitchAngle, 12.0f);
    rig.body->isStandUp = true;
    player.OnPhysicsStep();
    EXPECT_FLOAT_EQ(player.targetPitchAngle, -90.0f);
}

TEST_F(BotDriveTest, ABotsHandsNeverGrabEvenWhenAskedToAndResting) {
    rig.body->state = RoleState::Idle;
    rig.controls->leftGrab = rig.controls->rightGrab = true;
    rig.controls->leftExtend = rig.controls->rightExtend = 1.0f;
    tumble::CollisionProbe& left = *rig.ragdoll->partLeftHand.sensor.Get();
    tumble::CollisionProbe& right = *rig.ragdoll->partRightHand.sensor.Get();
    left.grab = right.grab = true;
    for (int i = 0; i < 50; ++i) {
        hands().OnPhysicsStep();
        ASSERT_FALSE(left.grab) << "step " << i;
        ASSERT_FALSE(right.grab) << "step " << i;
        Step();
    }
}

TEST_F(BotDriveTest, ArmsThatDoNotReachAreLeftAloneWhileIdleSpawningOrUnconscious) {
    const tumble::Ragdoll& r = *rig.ragdoll;
    r.partLeftArm.transform->transform().SetRotation(Math3::Euler(0.0f, 0.0f, 60.0f));
    Step();
    rig.body->targetDirection = Vector3(0.0f, 0.0f, 1.0f);
    struct Case {
        RoleState state;
        bool rests;
    };
    for (const Case c :
         {Case{RoleState::Idle, false}, Case{RoleState::Spawning, false}, Case{RoleState::Unconscious, false},
          Case{RoleState::Jump, true}, Case{RoleState::Dead, true}, Case{RoleState::FreeFall, true}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        rig.body->state = c.state;
        rig.controls->leftExtend = rig.controls->rightExtend = 0.0f;
        r.partLeftArm.rigidbody->SetAngularVelocity(Vector3(0.0f));
        const FreeRig::Motion arm = FreeRig::Read(r.partLeftArm);
        hands().OnPhysicsStep();
        Step();
        EXPECT_EQ(Math3::Magnitude(TorqueOn(r.partLeftArm, arm)) > 1e-3f, c.rests);
    }
}

TEST_F(BotDriveTest, TheThrowSwingTakesEighteenStepsFromOverheadAndEndsThroughTheBody) {
    rig.body->state = RoleState::Idle;
    rig.body->setIsLayDownAnimation(true);
    ASSERT_FLOAT_EQ(hands().targetPitchAngle, -90.0f) << "the swing starts overhead";
    int steps = 0;
    while (rig.body->isLayDownAnimation() && steps < 100) {
        hands().OnPhysicsStep();
        ++steps;
    }
    EXPECT_EQ(steps, 18);
    EXPECT_FLOAT_EQ(hands().targetPitchAngle, 90.0f);
    EXPECT_EQ(rig.body->handsPutDown, 1) << "the swing's end goes through the body";
    // After the swing the arms follow the look again.
    rig.controls->targetPitchAngle = 5.0f;
    hands().OnPhysicsStep();
    EXPECT_FLOAT_EQ(hands().targetPitchAngle, 5.0f);
}

}  // namespace
