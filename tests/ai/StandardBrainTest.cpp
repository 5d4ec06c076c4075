// The standard brain without physics: characters are placed by hand, the match's lists and the
// magic boxes are filled by hand, and the brain's outputs are read back from what it asked of
// its body.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LiveBotMatch.h"
#include "BrainThinker.h"
#include "TestWorld.h"
#include "TargetInPlayCases.h"
#include "ai/AIBody.h"
#include "ai/AIBodyController.h"
#include "ai/AIController1.h"
#include "ai/AIFactory.h"
#include "ai/AIRole.h"
#include "ai/BrainBody.h"
#include "characters/PlayerInfo.h"
#include "characters/RagdollBody.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "match/BallInfo.h"
#include "match/CatchManager.h"
#include "match/GameController.h"

namespace {

using engine::Object;
using engine::Vector3;
using tumble::AIController1;
using tumble::GameConstants;

/// A body for the brain that records what the brain asks of it. The body it reports is a real
/// bot body placed in the world; the throw takes the held ball away, as a body's throw does.
class RecordingBody : public tumble::BrainBody {
public:
    engine::Handle<tumble::RagdollBody> body;
    engine::Handle<Object> root;
    int moveState = 3;
    Vector3 walkWay{0.0f};
    Vector3 walkDirection{0.0f};
    float yaw = -1.0f;
    float lookYaw = -1.0f;
    int throws = 0;
    bool towerCopy = false;

    Object* RoleObject() const override { return root.Get(); }
    tumble::RagdollBody* Body() const override { return body.Get(); }
    int SlotIndex() const override { return 0; }
    bool IsTowerCopy() const override { return towerCopy; }
    int MoveState() const override { return moveState; }
    void SetMoveState(int s) override { moveState = s; }
    Vector3 WalkWayDirection() const override { return walkWay; }
    void SetWalkWayDirection(const Vector3& d) override { walkWay = d; }
    Vector3 WalkDirection() const override { return walkDirection; }
    void SetTargetYaw(float y) override { yaw = y; }
    void LookRotation(float y) override { lookYaw = y; }
    void Throw() override {
        ++throws;
        if (tumble::RagdollBody* b = body.Get()) b->canCatch.Reset();
    }
};

/// The brain with its steps in reach.
class Brain : public AIController1 {
public:
    using AIController1::AIController1;
    using AIController1::CheckCanAction;
    using AIController1::CheckCanCatch;
    using AIController1::CheckThrowPlayer;
    using AIController1::DoActionType1;
    using AIController1::DoActionType3;
    using AIController1::RandomCheck;
    using AIController1::tryAttackTarget;
};

/// One bot as the match knows it.
struct Bot {
    Object* root = nullptr;
    tumble::AIRole* role = nullptr;
    tumble::AIBody* body = nullptr;
    tumble::AIBodyController* controls = nullptr;
    tumble::PlayerInfo* info = nullptr;
};

class StandardBrain : public testutil::TestWorld {
protected:
    /// The match controller in play and the box keeper; the stage centre at the origin.
    void MakeMatch() {
        game = Object::Create("Match")->AddComponent<tumble::GameController>();
        game->updateGameState(tumble::RoundState::Playing);
        catches = Object::Create("Boxes")->AddComponent<tumble::CatchManager>();
        centre = Object::Create("Centre");
        game->mapcenter = centre;
    }

    /// A bot standing at `pos`, in the match's lists.
    Bot AddBot(const std::string& name, Vector3 pos, int index, bool inMatch = true) {
        Bot b;
        b.root = Object::Create(name);
        b.info = b.root->AddComponent<tumble::PlayerInfo>();
        b.info->isAI = true;
        b.info->playerIndex = index;
        b.role = b.root->AddComponent<tumble::AIRole>();
        b.controls = b.root->AddComponent<tumble::AIBodyController>();
        Object* ball = Object::Create(name + "Ball", &b.root->transform());
        b.body = ball->AddComponent<tumble::AIBody>();
        b.role->human = b.body;
        b.role->match = b.body->match = testutil::LiveBotMatch();  // as the roster hands it
        b.role->controls = b.controls;
        b.role->playerInfo = b.info;
        b.body->player = b.role;
        b.body->controls = b.controls;
        b.body->isStandUp = true;
        b.body->state = GameConstants::RoleState::Idle;
        Place(b, pos);
        if (inMatch && game) game->addAIPlayer(*b.root);
        return b;
    }
    static void Place(const Bot& b, Vector3 pos) {
        b.body->transform().SetPosition(pos);
        b.role->playerPos = pos;
    }

    /// A magic box at `pos` with its ball in it: box → lid → the touchable part with the record.
    Object* AddBox(Vector3 pos) {
        Object* box = Object::Create("Box");
        box->transform().SetPosition(pos);
        Object* lid = Object::Create("Lid", &box->transform());
        Object* part = Object::Create("Touch", &lid->transform());
        catches->catchList.emplace_back(part->AddComponent<tumble::BallInfo>());
        return box;
    }

    /// A ball in flight at `pos`, thrown by `owner` (nullptr: nobody's).
    Object* AddFlyingBall(Vector3 pos, Object* owner) {
        Object* ball = Object::Create("Flying");
        ball->transform().SetPosition(pos);
        ball->AddComponent<tumble::BallInfo>()->belongTo = owner;
        catches->throwCatchList.emplace_back(ball);
        return ball;
    }

    /// The brain of `self`, driving it through a recording body.
    std::unique_ptr<Brain> MakeBrain(const Bot& self) {
        auto rec = std::make_unique<RecordingBody>();
        rec->body = self.body;
        rec->root = self.root;
        recorder = rec.get();
        auto brain = std::make_unique<Brain>(std::move(rec));
        brain->match = testutil::LiveBotMatch();  // as a brain's maker hands it
        return brain;
    }

    /// Gives `b` a ball held overhead.
    void Arm(const Bot& b) {
        Object* held = Object::Create("Held");
        b.body->canCatch = held;
        b.body->AddBulletCount(1, 0, -1);
    }

    /// One frame of `dt` seconds in which the brain of `self` thinks once, as a bot's brain does.
    void Think(Brain& brain, const Bot& self, float dt = 0.05f) {
        if (!thinker) thinker = Object::Create("Thinker")->AddComponent<Thinker>();
        thinker->brain = &brain;
        thinker->body = self.body;
        Frames(1, dt);
        thinker->brain = nullptr;
    }
    using Thinker = testutil::BrainThinker;

    tumble::GameController* game = nullptr;
    tumble::CatchManager* catches = nullptr;
    Object* centre = nullptr;
    RecordingBody* recorder = nullptr;
    Thinker* thinker = nullptr;
};

bool Near(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    return engine::Math3::Distance(a, b) < tolerance;
}

TEST_F(StandardBrain, WithoutBehaviourRowsTheBuiltInBandsHoldAndNothingIsNoticed) {
    MakeMatch();
    Bot self = AddBot("Self", Vector3(0, 0, 0), 0);
    Bot other = AddBot("Other", Vector3(0.5f, 0, 0), 1);
    auto brain = MakeBrain(self);
    EXPECT_FALSE(brain->m_Action);
    EXPECT_FALSE(brain->m_Dodge);
    EXPECT_FLOAT_EQ(brain->playerNearDistance, 4.0f);
    EXPECT_FLOAT_EQ(brain->playerFarDistance, 6.0f);
    EXPECT_FLOAT_EQ(brain->playerAngel, 10.0f);
    EXPECT_FLOAT_EQ(brain->turretNearDistance, 12.0f);
    EXPECT_FLOAT_EQ(brain->turretFarDistance, 14.0f);
    EXPECT_FLOAT_EQ(brain->turretAngel, 10.0f);
    // Never dodges: a foreign ball and a player half a metre away go unnoticed.
    AddFlyingBall(Vector3(0.1f, 0, 0), other.root);
    EXPECT_EQ(brain->CheckBall(), nullptr);
    EXPECT_EQ(brain->CheckPlayers(), nullptr);
}

TEST_F(StandardBrain, CheckPlayersReportsTheFarthestPlayerOnlyWhenEveryoneIsInsideTheRadius) {
    struct Case {
        std::vector<float> distances;  // of the other players, along +x
        int expected;                  // index into distances, -1 for nobody
    };
    const Case cases[] = {
        {{2.0f, 3.0f, 4.0f, 6.0f}, -1},  // one player outside hides the three inside
        {{6.0f, 3.0f, 2.0f, 4.0f}, -1},  // whatever the list order
        {{2.0f, 4.9f, 3.0f}, 1},         // all inside: the farthest is reported
        {{4.9f}, 0},
        {{5.0f}, -1},  // the radius is exclusive
        {{0.0f}, 0},   // at the bot's own spot: the bot sorts first, the other last
        {{}, -1},      // alone: the bot itself is never reported
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "players " << c.distances.size() << ", expect " << c.expected);
        engine::World::Reset();
        MakeMatch();
        Bot self = AddBot("Self", Vector3(0, 0, 0), 0);
        std::vector<Bot> others;
        for (size_t i = 0; i < c.distances.size(); ++i)
            others.push_back(AddBot("P" + std::to_string(i), Vector3(c.distances[i], 0, 0), static_cast<int>(i) + 1));
        auto brain = MakeBrain(self);
        brain->playerResponse = 5.0f;
        Object* found = brain->CheckPlayers();
        EXPECT_EQ(found, c.expected < 0 ? nullptr : others[static_cast<size_t>(c.expected)].root);
        EXPECT_EQ(brain->ps.size(), c.distances.size() + 1);
    }
}

TEST_F(StandardBrain, CheckBallIgnoresTheBotsOwnBallAndNoticesAnyOther) {
    MakeMatch();
    Bot self = AddBot("Self", Vector3(0, 0, 0), 0);
    Bot other = AddBot("Other", Vector3(10, 0, 0), 1);
    auto brain = MakeBrain(self);
    brain->ballResponse = 3.0f;
    AddFlyingBall(Vector3(1, 0, 0), self.root);
    EXPECT_EQ(brain->CheckBall(), nullptr) << "its own ball";
    AddFlyingBall(Vector3(5, 0, 0), other.root);
    EXPECT_EQ(brain->CheckBall(), nullptr) << "a foreign ball outside the radius";
    Object* foreign = AddFlyingBall(Vector3(0, 0, 2), other.root);
    EXPECT_EQ(brain->CheckBall(), foreign);
    Object* ownerless = AddFlyingBall(Vector3(0, 0, -2), nullptr);
    catches->throwCatchList.erase(catches->throwCatchList.begin() + 2);
    EXPECT_EQ(brain->CheckBall(), ownerless) << "a ball without a thrower counts as foreign";
}

/// A fetching bot at the origin, its box 10 m along +z, a foreign ball 2 m along +x.
class DodgeTest : public StandardBrain {
protected:
    void SetUp() override {
        StandardBrain::SetUp();
        MakeMatch();
        self = AddBot("Self", Vector3(0, 0, 0), 0);
        thrower = AddBot("Thrower", Vector3(30, 0, 0), 1);
        box = AddBox(Vector3(0, 0, 10));
        brain = MakeBrain(self);
        brain->ballResponse = 3.0f;
        brain->action_type = 1;
        brain->target = box;
        ball = AddFlyingBall(Vector3(2, 0, 0), thrower.root);
    }
    Bot self, thrower;
    Object* box = nullptr;
    Object* ball = nullptr;
    std::unique_ptr<Brain> brain;
};

TEST_F(DodgeTest, ProbabilityOneFleesTheBallAndZeroWalksOn) {
    brain->ballProbability = 1.0f;
    brain->DoUpdate();
    EXPECT_TRUE(Near(recorder->walkWay, Vector3(-1, 0, 0))) << "away from the ball";
    EXPECT_FLOAT_EQ(recorder->yaw, 270.0f);

    brain->checkedBall.Reset();
    brain->ballProbability = 0.0f;
    brain->DoUpdate();
    EXPECT_TRUE(Near(recorder->walkWay, Vector3(0, 0, 1))) << "on to the box";
    EXPECT_FLOAT_EQ(recorder->yaw, 0.0f);
}

TEST_F(DodgeTest, OneRollPerPassOfABall) {
    engine::LogCapture log;
    brain->ballProbability = 0.5f;
    brain->DoUpdate();
    const Vector3 first = recorder->walkWay;
    for (int i = 0; i < 40; ++i) {
        brain->DoUpdate();
        ASSERT_TRUE(Near(recorder->walkWay, first)) << "frame " << i << ": the roll was made again";
    }
    EXPECT_EQ(log.Count("检测有球！！！"), 1);
    // The ball leaves the radius: the bot heads for its box and forgets the ball; back inside,
    // it is rolled for anew.
    ball->transform().SetPosition(Vector3(8, 0, 0));
    brain->DoUpdate();
    EXPECT_FALSE(brain->checkedBall);
    EXPECT_TRUE(Near(recorder->walkWay, Vector3(0, 0, 1)));
    ball->transform().SetPosition(Vector3(2, 0, 0));
    brain->DoUpdate();
    EXPECT_EQ(log.Count("检测有球！！！"), 2);
}

TEST_F(DodgeTest, AWatchedBallThatIsDestroyedCountsAsGone) {
    brain->ballProbability = 1.0f;
    brain->DoUpdate();
    ASSERT_EQ(brain->checkedBall.Get(), ball);
    catches->throwCatchList.clear();
    Object::Destroy(ball);
    Frames(1);
    brain->DoUpdate();
    EXPECT_FALSE(brain->checkedBall);
    EXPECT_TRUE(Near(recorder->walkWay, Vector3(0, 0, 1))) << "on to the box, no longer fleeing";
}

TEST_F(StandardBrain, TheCandidateIsAttackWhileSomebodyElseStandsAliveElseFetch) {
    MakeMatch();
    Bot self = AddBot("Self", Vector3(0, 0, 0), 0);
    auto brain = MakeBrain(self);
    brain->CheckCanAction();
    EXPECT_EQ(brain->actionList, std::vector<int>{1}) << "alone";

    Bot other = AddBot("Other", Vector3(5, 0, 0), 1);
    brain->CheckCanAction();
    EXPECT_EQ(brain->actionList, std::vector<int>{3});

    other.body->isStandUp = false;
    brain->CheckCanAction();
    EXPECT_EQ(brain->actionList, std::vector<int>{1}) << "lying down";
    other.body->isStandUp = true;
    other.info->SetLife(0);
    brain->CheckCanAction();
    EXPECT_EQ(brain->actionList, std::vector<int>{1}) << "no life left";
    other.info->SetLife(1);
    other.root->SetActive(false);
    brain->CheckCanAction();
    EXPECT_EQ(brain->actionList, std::vector<int>{1}) << "out of the match";
}

/// An armed bot attacking a still target along +z.
class AttackTest : public StandardBrain {
protected:
    void SetUp() override {
        StandardBrain::SetUp();
        MakeMatch();
        self = AddBot("Self", Vector3(0, 0, 0), 0);
        victim = AddBot("Victim", Vector3(0, 0, 5), 1);
        AddBox(Vector3(20, 0, 0));
        brain = MakeBrain(self);
        Arm(self);
        brain->action_type = 3;
        brain->target = &victim.body->object();
    }
    Bot self, victim;
    std::unique_ptr<Brain> brain;
};

TEST_F(AttackTest, InsideTheBandItTurnsAndThrowsOnceWithinTheWindowThenRePlans) {
    recorder->walkDirection = Vector3(std::sin(15.0f * engine::Mathf::Deg2Rad), 0, std::cos(15.0f * engine::Mathf::Deg2Rad));
    brain->tryAttackTarget();
    EXPECT_EQ(recorder->throws, 0) << "15 degrees off";
    EXPECT_FLOAT_EQ(recorder->lookYaw, 0.0f) << "turned to the target";
    EXPECT_TRUE(Near(recorder->walkWay, Vector3(0.0f))) << "the walk is left as it was";

    recorder->walkDirection = Vector3(std::sin(9.0f * engine::Mathf::Deg2Rad), 0, std::cos(9.0f * engine::Mathf::Deg2Rad));
    brain->tryAttackTarget();
    EXPECT_EQ(recorder->throws, 1);
    // The re-plan after the throw: still somebody to attack, but no ball now, so a box first.
    EXPECT_EQ(brain->action_type, 3);
    ASSERT_TRUE(brain->target);
    EXPECT_EQ(brain->target->name(), "Box");
}

TEST_F(AttackTest, TooCloseItBacksOffTooFarItClosesIn) {
    Place(victim, Vector3(0, 0, 3));
    brain->tryAttackTarget();
    EXPECT_TRUE(Near(recorder->walkWay, Vector3(0, 0, -1)));
    EXPECT_FLOAT_EQ(recorder->yaw, 180.0f) << "its back to the target";
    Place(victim, Vector3(0, 0, 7));
    brain->tryAttackTarget();
    EXPECT_TRUE(Near(recorder->walkWay, Vector3(0, 0, 1)));
    EXPECT_FLOAT_EQ(recorder->yaw, 0.0f);
    EXPECT_EQ(recorder->throws, 0);
}

TEST_F(AttackTest, WithoutABallItFetchesOneWithABallItLeavesTheBoxForAPlayer) {
    self.body->canCatch.Reset();
    brain->DoUpdate();
    EXPECT_EQ(brain->action_type, 1);
    ASSERT_TRUE(brain->target);
    EXPECT_EQ(brain->target->name(), "Box");

    // Armed again while attacking with a box as its target: a player becomes the target.
    Arm(self);
    brain->action_type = 3;
    brain->DoUpdate();
    EXPECT_EQ(brain->target.Get(), &victim.body->object());
}

TEST_F(AttackTest, ATargetThatIsDownOrAwayIsNotThrownAt) {
    // Standing still inside the band the bot would throw at once; a target that is no longer
    // fair game makes it plan anew instead.
    for (const testutil::TargetInPlayCase& c : testutil::kTargetInPlayCases) {
        SCOPED_TRACE(c.what);
        testutil::PutBackInPlay(*victim.root, *victim.body);
        Arm(self);
        brain->action_type = 3;
        brain->target = &victim.body->object();
        recorder->throws = 0;
        c.spoil(*victim.root, *victim.body);
        brain->DoUpdate();
        EXPECT_EQ(recorder->throws, c.thrown ? 1 : 0);
    }
}

TEST_F(StandardBrain, ADestroyedTargetCountsAsGone) {
    auto rec = std::make_unique<RecordingBody>();
    RecordingBody* body = rec.get();
    Brain brain(std::move(rec));
    Object* gone = Object::Create("Gone");
    brain.action_type = 1;
    brain.target = gone;
    Object::Destroy(gone);
    Frames(1);
    EXPECT_FALSE(brain.target);

    MakeMatch();
    brain.match = testutil::LiveBotMatch();
    Bot self = AddBot("Self", Vector3(0, 0, 0), 0);
    Bot victim = AddBot("Victim", Vector3(0, 0, 5), 1);
    body->body = self.body;
    body->root = self.root;
    Arm(self);
    brain.DoUpdate();
    EXPECT_EQ(brain.target.Get(), &victim.body->object()) << "a new plan: armed, with somebody to attack";
}

TEST_F(StandardBrain, StandingOnTheTargetSendsTheBotToTheCentreAndTheCentreBringsItBack) {
    MakeMatch();
    Bot self = AddBot("Self", Vector3(5, 0, 5), 0);
    Object* box = AddBox(Vector3(5, 0, 5));
    auto brain = MakeBrain(self);
    brain->action_type = 1;
    brain->target = box;

    recorder->walkWay = Vector3(1, 0, 0);
    brain->DoUpdate();
    EXPECT_EQ(recorder->moveState, 3) << "still walking: not stuck yet";
    recorder->walkWay = Vector3(0.0f);
    brain->DoUpdate();
    EXPECT_EQ(recorder->moveState, 4);

    brain->DoUpdate();
    EXPECT_TRUE(Near(recorder->walkWay, engine::Math3::Normalized(Vector3(-1, 0, -1)))) << "toward the centre";
    EXPECT_EQ(recorder->moveState, 4);

    Place(self, Vector3(2, 0, 2));  // 2.83 m from the centre
    brain->target.Reset();
    brain->DoUpdate();
    EXPECT_EQ(recorder->moveState, 3);
    EXPECT_EQ(brain->target.Get(), box) << "re-planned on arrival";
}

// A bot walking back to the centre that something holds back (a brick it presses on, square
// in its way) steps aside across its way after a few seconds without headway, then goes straight
// again; held back once more it tries the other side, for longer.
TEST_F(StandardBrain, ABotHeldBackOnItsWayStepsAsideOneSideThenTheOther) {
    MakeMatch();
    Bot self = AddBot("Self", Vector3(-8.1f, 0, 0), 0);
    auto brain = MakeBrain(self);
    recorder->moveState = 4;
    const auto across = [&] { return std::fabs(recorder->walkWay.x) < 1e-4f && std::fabs(recorder->walkWay.z) > 0.99f; };
    const auto straight = [&] { return Near(recorder->walkWay, Vector3(1, 0, 0)); };
    // Frames of 0.05 s: which frame first steps aside, and for how many frames it does.
    const auto stall = [&](int& firstAside, int& asideFrames, float& side) {
        firstAside = -1;
        asideFrames = 0;
        for (int frame = 0; frame < 200 && (firstAside < 0 || across()); ++frame) {
            Think(*brain, self);
            if (across()) {
                if (firstAside < 0) {
                    firstAside = frame;
                    side = recorder->walkWay.z;
                }
                ++asideFrames;
            } else {
                ASSERT_TRUE(straight()) << "frame " << frame;
            }
        }
    };
    int first = 0, frames = 0;
    float side1 = 0.0f, side2 = 0.0f;
    stall(first, frames, side1);
    EXPECT_NEAR(first, 40, 2) << "about 2 s without headway";
    EXPECT_NEAR(frames, 30, 2) << "1.5 s aside";
    EXPECT_EQ(recorder->moveState, 4);
    stall(first, frames, side2);
    EXPECT_NEAR(first, 40, 2);
    EXPECT_NEAR(frames, 60, 2) << "longer the second time";
    EXPECT_LT(side1 * side2, 0.0f) << "the other side";

    // Nothing holds back a bot that gets on, nor one that presses on what it walks to.
    struct Case {
        const char* what;
        Vector3 start;
        float pace;  ///< m per frame along x
    };
    const Case cases[] = {
        {"getting on, slowly", Vector3(-8.1f, 0, 0), 0.015f},
        {"at the goal", Vector3(-0.8f, 0, 0), 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bot bot = AddBot(std::string("Walker") + c.what, c.start, 1);
        auto walker = MakeBrain(bot);
        walker->action_type = 1;
        walker->target = centre;  // walks to the target, as to a box
        for (int frame = 0; frame < 120; ++frame) {
            Place(bot, c.start + Vector3(c.pace * static_cast<float>(frame), 0, 0));
            Think(*walker, bot);
            ASSERT_TRUE(straight()) << "frame " << frame;
        }
    }
}

TEST_F(StandardBrain, OutsidePlayOrWhileDownTheBrainChangesNothing) {
    struct Case {
        const char* what;
        tumble::RoundState gameState;
        GameConstants::RoleState bodyState;
        bool towerCopy;
    };
    const Case cases[] = {
        {"state 0", tumble::RoundState::None, GameConstants::RoleState::Walk, false},
        {"ready phase not begun", tumble::RoundState::BeforeReady, GameConstants::RoleState::Walk, false},
        {"count-down", tumble::RoundState::Ready, GameConstants::RoleState::Walk, false},
        {"game over", tumble::RoundState::GameOver, GameConstants::RoleState::Walk, false},
        {"knocked out", tumble::RoundState::Playing, GameConstants::RoleState::Unconscious, false},
        {"falling", tumble::RoundState::Playing, GameConstants::RoleState::Fall, false},
        {"spawning", tumble::RoundState::Playing, GameConstants::RoleState::Spawning, false},
        {"tower copy", tumble::RoundState::Playing, GameConstants::RoleState::Idle, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::Reset();
        MakeMatch();
        Bot self = AddBot("Self", Vector3(0, 0, 0), 0);
        Bot other = AddBot("Other", Vector3(0, 0, 5), 1);
        Object* box = AddBox(Vector3(0, 0, 0));
        auto brain = MakeBrain(self);
        Arm(self);
        brain->action_type = 3;
        brain->target = &other.body->object();
        recorder->walkWay = Vector3(0.0f);
        recorder->moveState = 4;
        self.body->state = c.bodyState;
        recorder->towerCopy = c.towerCopy;
        game->updateGameState(c.gameState);
        for (int i = 0; i < 3; ++i) brain->DoUpdate();
        EXPECT_TRUE(Near(recorder->walkWay, Vector3(0.0f)));
        EXPECT_EQ(recorder->moveState, 4);
        EXPECT_EQ(recorder->throws, 0);
        EXPECT_EQ(brain->target.Get(), &other.body->object());
        (void)box;
    }
    // The same bot in play walks (the gate is what held it).
    engine::World::Reset();
    MakeMatch();
    Bot self = AddBot("Self", Vector3(0, 0, 0), 0);
    auto brain = MakeBrain(self);
    recorder->moveState = 4;
    self.body->transform().SetPosition(Vector3(0, 0, 10));
    brain->DoUpdate();
    EXPECT_TRUE(Near(recorder->walkWay, Vector3(0, 0, -1)));
}

TEST_F(StandardBrain, TheFactoryGivesEveryModeABrainThatDrivesTheBot) {
    MakeMatch();
    for (int mode : {1, 2, 3, 4, 0, 7}) {
        SCOPED_TRACE(mode);
        Bot bot = AddBot("Bot" + std::to_string(mode), Vector3(0, 0, 10), 0);
        bot.role->moveState = 4;
        std::unique_ptr<tumble::AI> brain = tumble::AIFactory::GetInstance().CreateAIController(*bot.role, mode, nullptr);
        ASSERT_NE(brain, nullptr);
        EXPECT_NE(dynamic_cast<AIController1*>(brain.get()), nullptr);
        EXPECT_EQ(brain->role.Get(), bot.role);
        // Its steering reaches the bot's own controller.
        brain->DoUpdate();
        EXPECT_TRUE(Near(bot.controls->walkWayDirection(), Vector3(0, 0, -1)));
        EXPECT_FLOAT_EQ(bot.controls->targetYawAngle, 180.0f);
    }
}

TEST_F(StandardBrain, AnAttackRowThatAlwaysPicksAnEliminatedHumanEndsInAFetch) {
    MakeMatch();
    Bot self = AddBot("Self", Vector3(0, 0, 0), 1);
    Bot other = AddBot("Other", Vector3(0, 0, 5), 2);
    Bot human = AddBot("Human", Vector3(5, 0, 0), 0, false);
    human.info->isAI = false;
    human.info->SetLife(0);
    game->setMainPlayer(*human.root);
    Object* box = AddBox(Vector3(-5, 0, 0));
    auto brain = MakeBrain(self);
    brain->m_Action = tumble::NPCAction{};
    brain->m_Attack = tumble::NPCAttack{1, 1.0f};
    Arm(self);
    brain->RandomCheck();  // must come back
    EXPECT_EQ(brain->action_type, 1);
    EXPECT_EQ(brain->target.Get(), box);
    (void)other;
}

TEST_F(StandardBrain, WithNoBoxListTheTargetStaysWithNoBoxShownItIsDropped) {
    MakeMatch();
    Bot self = AddBot("Self", Vector3(0, 0, 0), 0);
    Object* hidden = AddBox(Vector3(0, 0, 4));
    auto brain = MakeBrain(self);
    brain->target = hidden;
    catches->catchList.clear();
    brain->CheckCanCatch();
    EXPECT_EQ(brain->target.Get(), hidden) << "an empty list";
    AddBox(Vector3(0, 0, 9))->SetActive(false);
    brain->CheckCanCatch();
    EXPECT_EQ(brain->target.Get(), nullptr) << "only a hidden box";
    Object* shown = AddBox(Vector3(0, 0, 12));
    brain->CheckCanCatch();
    EXPECT_EQ(brain->target.Get(), shown);
}

// Two characters without balls meet while every box is hidden for its respawn: each went for a
// ball with the other's body still as its target and walked into it for the rest of the match.
// Once a box is shown again, the fetch must go to it.
TEST_F(StandardBrain, AFetchWithNoBoxShownTakesTheFirstBoxShownAgain) {
    MakeMatch();
    Bot self = AddBot("Self", Vector3(0, 0, 0), 0);
    Bot other = AddBot("Other", Vector3(0.4f, 0, 0), 1);
    Object* box = AddBox(Vector3(0, 0, 6));
    box->SetActive(false);
    auto brain = MakeBrain(self);
    brain->action_type = 3;
    brain->target = &other.body->object();
    brain->DoUpdate();  // no ball: off to fetch one, and no box to fetch from
    EXPECT_NE(brain->target.Get(), &other.body->object()) << "still walking into the other body";
    box->SetActive(true);
    for (int frame = 0; frame < 3; ++frame) brain->DoUpdate();
    EXPECT_EQ(brain->target.Get(), box);
    EXPECT_TRUE(Near(recorder->walkWay, Vector3(0, 0, 1))) << "walking to the box";
}

TEST_F(StandardBrain, AnArmedPlayerNearbyBecomesTheNextTargetAnUnarmedOneIsFled) {
    MakeMatch();
    Bot self = AddBot("Self", Vector3(0, 0, 0), 0);
    Bot near = AddBot("Near", Vector3(2, 0, 0), 1);
    // The human stands nearer than Near, so Near is the farthest player and the one noticed;
    // the attack row would always pick the human.
    Bot human = AddBot("Human", Vector3(0, 0, -1), 0, false);
    human.info->isAI = false;
    game->setMainPlayer(*human.root);
    Object* box = AddBox(Vector3(0, 0, 10));
    auto brain = MakeBrain(self);
    brain->m_Action = tumble::NPCAction{};
    brain->m_Attack = tumble::NPCAttack{1, 1.0f};
    brain->playerResponse = 5.0f;
    brain->playerProbability = 1.0f;
    brain->action_type = 1;
    brain->target = box;

    brain->DoUpdate();
    EXPECT_TRUE(Near(recorder->walkWay, Vector3(-1, 0, 0))) << "fleeing the unarmed player";
    EXPECT_EQ(brain->action_type, 1);

    Arm(near);
    brain->DoUpdate();
    EXPECT_EQ(brain->action_type, 3);
    EXPECT_EQ(brain->target.Get(), box) << "no ball yet: a box first";
    EXPECT_EQ(brain->closePlayer.Get(), near.root);
    // With a ball taken, the reaction's player is the victim.
    Arm(self);
    ASSERT_TRUE(brain->OnColliderMagicBox);
    brain->OnColliderMagicBox();
    EXPECT_EQ(brain->target.Get(), &near.body->object());
    EXPECT_FALSE(brain->closePlayer);
    // The reaction is used once: the next choice follows the attack row again.
    brain->OnColliderMagicBox();
    EXPECT_EQ(brain->target.Get(), &human.body->object());
}

TEST_F(StandardBrain, ABrainNeverChoosesItsOwnCharacterAsTheTarget) {
    MakeMatch();
    Bot self = AddBot("Self", Vector3(0, 0, 0), 0, false);
    self.info->isAI = false;
    game->setMainPlayer(*self.root);
    Bot other = AddBot("Other", Vector3(0, 0, 5), 1);
    AddBox(Vector3(-5, 0, 0));
    auto brain = MakeBrain(self);
    Arm(self);
    {
        engine::LogCapture log;
        brain->closePlayer = self.root;  // a reaction that named the character itself
        brain->CheckThrowPlayer();
        EXPECT_EQ(brain->target.Get(), &other.body->object());
        EXPECT_EQ(log.Count("目标是自己！！！"), 1);
    }
    // A brain playing for the human, with an attack row that always picks the human, picks
    // among the bots instead.
    brain->m_Action = tumble::NPCAction{};
    brain->m_Attack = tumble::NPCAttack{1, 1.0f};
    brain->target.Reset();
    brain->CheckThrowPlayer();
    EXPECT_EQ(brain->target.Get(), &other.body->object());
}

}  // namespace
