/*
 * Plays a cannon tower through a whole hold: a body fills the gauge on the pad, mounts, fires,
 * loses time to balls that hit the battery, and is thrown off or respawned when the time runs out.
 * The fixture builds the tower from bare objects and hands it a fake match, which records what the
 * tower reports and supplies the characters and ball facts it asks for. Bodies reach the same
 * match through a weak link in their stage. A test makes a character, gives it a foot sensor, and
 * stands it on the pad frame by frame; 60 default frames make one second. Battery hits and drags
 * are fed in directly, without physics or touch input.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "arena/GearPositionController.h"
#include "arena/MyFootCollision.h"
#include "arena/TowerAim.h"
#include "arena/TowerController.h"
#include "arena/TowerGearController.h"
#include "arena/TowerGearSliderController.h"
#include "arena/TowerMatch.h"
#include "characters/IBody.h"
#include "characters/PlayerInfo.h"
#include "core/Extensions.h"
#include "core/Names.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Projector.h"
#include "records/RoundPlayerDataInfo.h"
#include "records/StatisticalDataManager.h"
#include "scenes/StageTower.h"

namespace {

using engine::Object;
using engine::Vector3;
using namespace tumble;

// A body of either kind with nothing behind it but the flags the tower reads and a buff count.
class PadBody : public IBody {
public:
    bool player = true;
    std::map<int, int> buffs;  ///< uses left by buff type
    std::vector<int> spent;
    bool IsPlayerBody() const override { return player; }
    // Buff types the tower asked to end, in order; the answer is false each time, so the list is
    // the whole evidence.
    std::vector<int> concealAsked;
    bool CheckCanConceal(int type, bool /*isContinued*/) override {
        concealAsked.push_back(type);
        return false;
    }
    // The request is noted before the lookup, so spent also lists buffs the body does not have.
    // The check-only flag is ignored: such a call uses up a charge as well.
    bool TryConsumeBuff(int type, bool /*checkOnly*/) override {
        spent.push_back(type);
        auto it = buffs.find(type);
        if (it == buffs.end() || it->second <= 0) return false;
        --it->second;
        return true;
    }
    void SetInvincible(bool on) override { invincible = on; }
    bool invincible = false;
};

// The match around the tower, as the tower tells it things.
class FakeMatch : public TowerMatch {
public:
    tumble::RoundState round = tumble::RoundState::Playing;
    int fireType = 1;
    bool inputAllowed = true;
    bool hasTower = true;
    int copies = 0;
    int respawns = 0;
    int cameraBacks = 0;
    std::vector<std::string> tips;
    std::vector<std::pair<std::string, std::string>> hitTips;
    // Keyed by character root. Reading a missing key with [] adds it with 0, so a test that checks
    // the size must not look up other roots first.
    std::map<Object*, int> scores;
    std::vector<int> coinBalances;
    std::vector<int> flights;
    std::vector<Object*> characters;
    std::map<const Object*, TowerBallFacts> balls;
    RoundPlayerDataInfo counters;
    // A fixed answer for RandomPoint makes random aiming repeatable. It lies about 6.7 m from the
    // origin.
    Vector3 randomPoint{3.0f, 0.0f, 6.0f};

    tumble::RoundState RoundState() const override { return round; }
    void SetRoundState(tumble::RoundState s) override { round = s; }
    bool HasTower() const override { return hasTower; }
    void SetFireType(int t) override { fireType = t; }
    std::vector<Object*> Characters() const override { return characters; }
    void SetPlayerInputAllowed(bool a) override { inputAllowed = a; }
    RoundPlayerDataInfo* RoundCounters() override { return &counters; }
    void CameraBack() override { ++cameraBacks; }
    void Tip(const std::string& t, float) override { tips.push_back(t); }
    void HitTip(Object&, const std::string& a, const std::string& b) override { hitTips.emplace_back(a, b); }
    void CoinPanel(int balance) override { coinBalances.push_back(balance); }
    void GoldFlight(int n, const Vector3&) override { flights.push_back(n); }
    Object* MakePlayerCopy(const Vector3& at, Object&) override { return Copy(at); }
    Object* MakeBotCopy(IBody&, const Vector3& at, Object&) override { return Copy(at); }
    void RespawnBot(IBody&) override { ++respawns; }
    void Score(Object& root, int n) override { scores[&root] += n; }
    // A ball that was not registered gives no facts at all, which differs from a known ball whose
    // owner is null.
    std::optional<TowerBallFacts> BallFacts(const Object& ball) const override {
        auto it = balls.find(&ball);
        if (it == balls.end()) return std::nullopt;
        return it->second;
    }
    Vector3 RandomPoint(Object*) const override { return randomPoint; }

private:
    // Shared by the player's and the bot's copy, so the counter covers both kinds of gunner.
    Object* Copy(const Vector3& at) {
        ++copies;
        Object* o = Object::Create("copy");
        o->transform().SetPosition(at);
        return o;
    }
};

// The tower's answers as a match's side hands them to its bodies: the rest of the match is the
// stage without one.
class TowerStage : public MatchStage {
public:
    // Weak, so the stage does not keep the match alive: once the fixture resets its own pointer,
    // towerMatch() gives an expired link.
    std::weak_ptr<PadMatch> handed;
    std::weak_ptr<PadMatch> towerMatch() const override { return handed; }
};

struct Shot {
    Object* gunner;
    bool isNpc;
};
// The recording function captures nothing and writes here. Being global, the list outlives a
// fixture and has to be emptied in each SetUp.
std::vector<Shot> gShots;

// A tower as the stage dresses it: pad, gauge, aim marker and area, battery, gauges.
class TowerTest : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // One test runs SetUp twice on the same fixture, so the records are replaced here instead
        // of relying on a newly constructed member.
        match = FakeMatch();
        StatisticalDataManager::InitManager();
        // Handed as the stage hands its own: to the tower's parts and, through the links, to the
        // bodies.
        handed = std::shared_ptr<TowerMatch>(&match, [](TowerMatch*) {});
        // The match is a member of the fixture, hence the empty deleter on the shared pointer:
        // releasing it must not free the match.
        stage.handed = handed;
        map1 = Object::Create("map1");
        gears = map1->AddComponent<GearPositionController>();
        root = Object::Create(names::kTowerRoot);
        Object* t = Object::Create(names::kTower, &root->transform());
        tower = t->AddComponent<TowerController>();
        Object* parent = Object::Create(names::kTowerCannonParent, &t->transform());
        parent->transform().SetLocalPosition(Vector3(0.0f, 2.7f, 0.0f));
        Object::Create(names::kTowerCamera, &parent->transform())->transform().SetLocalPosition(Vector3(0, 1.6f, -3));
        Object::Create(names::kHighTowerCamera, &parent->transform());
        Object::Create(names::kTowerModelPos, &t->transform())->transform().SetLocalPosition(Vector3(0, 2.4f, -0.4f));
        Object* padPoints = Object::Create(names::kTowerPadPoints, &root->transform());
        // Four pad points in a row at x = 4, with z = 0, 4, 8 and 12.
        for (int i = 0; i < 4; ++i)
            Object::Create("p", &padPoints->transform())->transform().SetLocalPosition(Vector3(4.0f, 0.0f, 4.0f * i));
        pads = padPoints->AddComponent<TowerGearController>();
        marker = Object::Create(names::kTowerProjector, &t->transform());
        marker->transform().SetLocalPosition(Vector3(0.0f, 6.0f, 4.0f));
        marker->AddComponent<engine::Projector>();
        // Awake found the tower's points before they existed in this hand-made tower.
        tower->TowerCamera = &parent->transform().Find(names::kTowerCamera)->object();
        DressTower(*root, *tower, *pads, *marker);
        HandTowerMatch(*root, handed);
        // The shots are recorded here rather than made by the stage's cannon.
        gShots.clear();
        // The last argument is dropped; the tests look only at who fired and whether the shot
        // counts as a bot's.
        tower->fireShot = [](TowerController&, Object* gunner, bool isNpc, int) {
            gShots.push_back({gunner, isNpc});
        };
        tower->mapList = {map1};
        Frames(1);
        // These lookups wait for the dressing and one frame, since the fixture itself adds neither
        // the aim controller nor the battery. Moving them up would leave null pointers for the
        // tests to use.
        pad = pads->openTowerGear.Get();
        gauge = pads->openTowerGearSlider->GetComponent<TowerGearSliderController>();
        aim = marker->GetComponent<NewProjectorController>();
        battery = t->transform().Find(names::kTowerBattery)->object().GetComponent<BatteryController>();
        pads->RandomGear();
    }
    // The world goes first and the link last, so anything that runs during the world's teardown
    // can still reach the match.
    void TearDown() override {
        TestWorld::TearDown();
        handed.reset();
    }

    // A character root with its body below it.
    PadBody* Character(const std::string& name, bool player, const Vector3& at = Vector3(0.0f)) {
        // The root carries the PlayerInfo and the child carries the body. Scores and gunners are
        // compared by root, while the aim test expects the child object as target.
        Object* r = Object::Create(name);
        auto* info = r->AddComponent<PlayerInfo>();
        info->playerName = name;
        info->isAI = !player;
        Object* ball = Object::Create("Ball", &r->transform());
        ball->transform().SetPosition(at);
        auto* body = ball->AddComponent<PadBody>();
        body->player = player;
        body->matchLinks = MatchLinks(round, balls, screen, stage, nullptr);
        // From here on the character is in the list the tower gets from Characters(), and so a
        // possible target for a bot gunner.
        match.characters.push_back(r);
        return body;
    }
    MyFootCollision* Sensor(PadBody& body) {
        // The call moves the clock by one frame, which matters to tests that count time closely.
        auto* s = body.object().AddComponent<MyFootCollision>();
        Frames(1);  // its start
        return s;
    }
    // Frames on the pad, as the body's ray reports them.
    void Stand(MyFootCollision& s, int frames) {
        // The report comes before the frame, so that each frame sees the body as standing. Frames
        // run without a report leave the pad unattended.
        for (int i = 0; i < frames; ++i) {
            s.CheckRayStay();
            Frames(1);
        }
    }
    // The tests use roller type 2 for a thrown ball and 1 for a cannon ball. The id marks one
    // throw, so a second throw needs a new id even from the same owner.
    Object* Ball(int id, int rollerType, Object* owner) {
        Object* b = Object::Create("ball");
        b->SetTag(names::kTagBall);
        match.balls[b] = TowerBallFacts{rollerType, id, owner};
        return b;
    }
    // Calls the battery's handler directly. No frame passes, so the control time changes only by
    // what the hit takes.
    void Hit(Object& ball) {
        engine::Collision c;
        c.gameObject = &ball;
        battery->OnCollisionEnter(c);
    }
    // 130 frames are 2.17 s. The gauge is not yet full after 110 and is full by 130, so the hold
    // is at most about 20 frames old on return.
    PadBody* MountedPlayer() {
        PadBody* body = Character("player", true);
        MyFootCollision* s = Sensor(*body);
        Stand(*s, 130);
        return body;
    }
    static int Stat(const char* field) { return StatisticalDataManager::instance->GetData<int>(field); }

    FakeMatch match;
    std::shared_ptr<TowerMatch> handed;
    MatchRound round;
    MatchBalls balls;
    MatchScreen screen;
    TowerStage stage;
    Object* map1 = nullptr;
    GearPositionController* gears = nullptr;
    Object* root = nullptr;
    TowerController* tower = nullptr;
    TowerGearController* pads = nullptr;
    Object* marker = nullptr;
    Object* pad = nullptr;
    TowerGearSliderController* gauge = nullptr;
    NewProjectorController* aim = nullptr;
    BatteryController* battery = nullptr;
};

// --- the pad ---------------------------------------------------------------------------------

TEST_F(TowerTest, ABodyOnThePadMountsOnceTheGaugeIsFullAndBecomesTheGunner) {
    struct Case {
        const char* name;
        bool player;
        tumble::RoundState round;
    };
    bool first = true;
    for (const Case& c :
         {Case{"player", true, tumble::RoundState::PlayerTower}, Case{"bot", false, tumble::RoundState::BotTower}}) {
        SCOPED_TRACE(c.name);
        if (!first) {
            // The second case needs an unmanned tower and empty records, so the world is rebuilt
            // by hand; the test framework does this only between tests.
            TearDown();
            SetUp();
        }
        first = false;
        PadBody* body = Character(c.name, c.player);
        body->canCatch = Object::Create("held ball");
        // The handle watches the object after the body has let go of it: it turns false when
        // mounting destroys the held ball.
        engine::Handle<Object> held(body->canCatch.Get());
        MyFootCollision* s = Sensor(*body);
        Stand(*s, 110);  // 1.83 s: not full yet
        EXPECT_EQ(tower->getHoldPlayer(), nullptr);
        EXPECT_GT(gauge->GetPercent(), 0.8f);
        Stand(*s, 20);
        ASSERT_NE(tower->getHoldPlayer(), nullptr);
        EXPECT_EQ(tower->getHoldSelfPlayer(), body->RoleObject());
        EXPECT_EQ(tower->getIsMainPlayer(), c.player);
        EXPECT_EQ(match.copies, 1);
        EXPECT_EQ(match.round, c.round);
        EXPECT_FALSE(tower->canLogin);
        EXPECT_TRUE(tower->isCountDown);
        EXPECT_NEAR(tower->currentTime, 20.0f, 0.5f);  // full, less the frames since
        EXPECT_TRUE(body->isOnTower);
        EXPECT_TRUE(body->invincible);
        EXPECT_FALSE(held);
        EXPECT_EQ(pads->GetOpenTowerGear(), nullptr);
        // Mounting takes the same stage flag that a running gear trap holds, and the end of the
        // hold gives it back.
        EXPECT_TRUE(gears->isOpenSlider);
        EXPECT_EQ(gauge->GetPercent(), 0.0f);
        EXPECT_EQ(match.fireType, c.player ? 2 : 1);
        EXPECT_EQ(match.inputAllowed, !c.player);
        // The tower-time buff is spent by the player's mounting only.
        EXPECT_EQ(std::count(body->spent.begin(), body->spent.end(), 18), c.player ? 1 : 0);
    }
}

TEST_F(TowerTest, SteppingOffEmptiesTheGaugeAndNothingFillsWhileATrapOrAGunnerHoldsThePad) {
    PadBody* body = Character("player", true);
    MyFootCollision* s = Sensor(*body);
    Stand(*s, 60);
    EXPECT_GT(gauge->GetPercent(), 0.4f);
    // The gauge must be empty straight after this call, with no frame in between.
    s->CheckRayExit();
    EXPECT_EQ(gauge->GetPercent(), 0.0f);

    // A running gear trap holds the stage flag: no fill and no mounting, however long.
    gears->isOpenSlider = true;
    // 200 frames are 3.3 s, well beyond the 130 that mount a body on a free pad.
    Stand(*s, 200);
    EXPECT_EQ(gauge->GetPercent(), 0.0f);
    EXPECT_EQ(tower->getHoldPlayer(), nullptr);
    gears->isOpenSlider = false;

    // A manned tower: the player on the pad is told to knock the gunner down.
    tower->holdPlayer = Object::Create("someone");
    Stand(*s, 3);
    EXPECT_EQ(gauge->GetPercent(), 0.0f);
    ASSERT_FALSE(match.tips.empty());
    // The first stand already left its how-to-mount tip in the list, so the newest entry is the
    // one that matters.
    EXPECT_EQ(match.tips.back(), "扔个球打他下来");
}

// The player's first stand on the pad says how to mount it, once a match: stepping off and on
// again, or a bot standing there, tells nothing more.
TEST_F(TowerTest, ThePlayersFirstStandOnThePadSaysHowToMountOnce) {
    // The bot stands first on purpose: if its stay used up the one-time tip, the player's stand
    // below would find none.
    PadBody* bot = Character("bot", false);
    MyFootCollision* botSensor = Sensor(*bot);
    // 10 frames are 0.17 s, far too short to mount, so the pad stays free for the player.
    Stand(*botSensor, 10);
    botSensor->CheckRayExit();
    EXPECT_TRUE(match.tips.empty()) << "a bot was told how to mount";

    PadBody* body = Character("player", true);
    MyFootCollision* s = Sensor(*body);
    Stand(*s, 10);
    ASSERT_EQ(match.tips.size(), 1u);
    EXPECT_FALSE(match.tips[0].empty());
    s->CheckRayExit();
    Stand(*s, 10);
    EXPECT_EQ(match.tips.size(), 1u);
}

// --- firing ----------------------------------------------------------------------------------

TEST_F(TowerTest, ThePlayerGunnerFiresFromOneSecondAfterMountingAsOwnerOfTheBalls) {
    PadBody* body = MountedPlayer();
    ASSERT_TRUE(tower->getIsMainPlayer());
    // The hold is at most a third of a second old here, so this shot must be refused; 65 more
    // frames pass the full second.
    tower->MainPlayerFire();
    EXPECT_TRUE(gShots.empty());
    Frames(65);
    const int before = Stat("throwandfirecount");
    tower->MainPlayerFire();
    // No frame lies between the two calls and both must fire: the player has no wait between
    // shots, unlike the bot gunner.
    tower->MainPlayerFire();
    ASSERT_EQ(gShots.size(), 2u);
    EXPECT_EQ(gShots[0].gunner, body->RoleObject());
    EXPECT_FALSE(gShots[0].isNpc);
    EXPECT_EQ(Stat("throwandfirecount") - before, 2);
    EXPECT_EQ(match.counters.bestthrowandfirecount, 2);
}

// --- battery hits ------------------------------------------------------------------------------

TEST_F(TowerTest, EachThrownBallThatHitsTheBatteryTakesFiveSecondsOnce) {
    PadBody* gunner = MountedPlayer();
    PadBody* bot = Character("bot", false);
    Object* thrown = Ball(501, 2, bot->RoleObject());
    // No frame runs from here to the end of the test, so the clock stands still and exact
    // differences can be checked.
    const float full = tower->currentTime;
    Hit(*thrown);
    Hit(*thrown);  // the same ball bouncing again
    EXPECT_FLOAT_EQ(tower->currentTime, full - 5.0f);
    EXPECT_EQ(match.scores[bot->RoleObject()], 1);
    ASSERT_EQ(match.hitTips.size(), 1u);
    EXPECT_EQ(match.hitTips[0].first, "bot");
    EXPECT_EQ(match.hitTips[0].second, "player");

    // Type 1 leaves the time as it was, although the id is new.
    Hit(*Ball(502, 1, bot->RoleObject()));  // a cannon ball is no hit
    EXPECT_FLOAT_EQ(tower->currentTime, full - 5.0f);

    // A ball whose thrower is gone still costs the time; it scores nobody.
    Hit(*Ball(503, 2, nullptr));
    // Five seconds for ball 501 and five for 503; the second hit of 501 and the cannon ball took
    // none.
    EXPECT_FLOAT_EQ(tower->currentTime, full - 10.0f);
    EXPECT_EQ(match.scores.size(), 1u);

    // The parry buff keeps the time, yet the thrower is named and a bot thrower scores.
    gunner->buffs[6] = 1;
    const size_t tips = match.tips.size();
    Hit(*Ball(504, 2, bot->RoleObject()));
    EXPECT_FLOAT_EQ(tower->currentTime, full - 10.0f);
    EXPECT_EQ(match.hitTips.size(), 2u);  // the owner-less ball's, none for the parried one
    EXPECT_EQ(match.tips.size(), tips + 1);
    // One point for ball 501 and one for the parried 504: parrying saves the time but does not
    // cancel the score.
    EXPECT_EQ(match.scores[bot->RoleObject()], 2);
}

TEST_F(TowerTest, ThePlayerHittingABotGunnerIsPaidAtOnceAndTheCoinsFlyAfterwards) {
    PadBody* bot = Character("bot", false);
    MyFootCollision* s = Sensor(*bot);
    Stand(*s, 130);
    ASSERT_FALSE(tower->getIsMainPlayer());
    PadBody* player = Character("player", true);
    // Set just before the hit, so that the balance shown must be 40 plus the reward.
    engine::Preferences::SetInt("Gold", 40);
    Hit(*Ball(601, 2, player->RoleObject()));
    EXPECT_EQ(match.scores[player->RoleObject()], 1);
    ASSERT_EQ(match.coinBalances.size(), 1u);
    ASSERT_EQ(match.flights.size(), 1u);
    // The reward's size is left open. It is read from the flight and must agree with the balance
    // and the counter: for n = 3 the panel shows 43.
    const int n = match.flights[0];
    EXPECT_EQ(match.coinBalances[0], 40 + n);
    EXPECT_EQ(match.counters.mostgold, n);
    // 20 s less the 5 s for the hit; the tolerance covers the frames since mounting.
    EXPECT_NEAR(tower->currentTime, 15.0f, 0.5f);
}

// --- the end of a hold --------------------------------------------------------------------------

TEST_F(TowerTest, ThePlayersHoldEndsOnceFlingsTheBodyOutwardAndUpAndFreesTheTower) {
    PadBody* body = MountedPlayer();
    auto* rb = body->object().AddComponent<engine::Rigidbody>();
    rb->SetMass(8.0f);
    // Without gravity the velocity measured below comes from the fling alone, and falling cannot
    // hide its upward part.
    rb->SetUseGravity(false);
    body->object().AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
    const int downs = Stat("towerdown");
    // An unchanged count at the end shows that the force guard accepted the push.
    const int64_t refused = Extensions::RefusedCount();
    Frames(20 * 60 + 5);  // the control time runs out
    EXPECT_FALSE(tower->isCountDown);
    EXPECT_NE(tower->getHoldPlayer(), nullptr);  // a second on the tower before the fling
    // Half a second after the time ran out the fall is already counted and the buff asked to end,
    // before the body is flung.
    Frames(30);
    EXPECT_EQ(Stat("towerdown") - downs, 1);
    EXPECT_EQ(body->concealAsked, std::vector<int>{18}) << "the tower-time buff is asked to end, once";
    // This takes the wait past the one second on the tower. The fling and the release have
    // happened, and the fall must not be counted again.
    Frames(40);
    EXPECT_EQ(Stat("towerdown") - downs, 1);
    EXPECT_EQ(tower->getHoldPlayer(), nullptr);
    EXPECT_TRUE(tower->canLogin);
    EXPECT_FALSE(tower->canFire);
    EXPECT_FALSE(body->isOnTower);
    EXPECT_TRUE(body->isGetDownTower);
    EXPECT_TRUE(match.inputAllowed);
    EXPECT_EQ(match.fireType, 1);
    EXPECT_NE(pads->GetOpenTowerGear(), nullptr);  // the pad is offered again
    EXPECT_FALSE(gears->isOpenSlider);
    EXPECT_EQ(Extensions::RefusedCount(), refused);
    // Flung away from the arena's centre (the camera point lies behind the cannon) and up.
    const Vector3 v = rb->velocity();
    const Vector3 from = tower->TowerCamera->transform().position();
    EXPECT_GT(v.y, 0.0f);
    // The dot product of the two ground directions is positive when the push points away from the
    // origin on the camera's side. With the camera at z = -3, a speed of -2 along z gives +6.
    EXPECT_GT(v.x * from.x + v.z * from.z, 0.0f);
    // The camera returns some time after the fling, so four more seconds pass before it is
    // counted.
    Frames(4 * 60);
    EXPECT_EQ(match.cameraBacks, 1);
}

TEST_F(TowerTest, TheCameraStaysOnTheTowerWhenTheHoldEndsWithTheMatch) {
    MountedPlayer();
    // The control time is over but the body is still on the tower, so the match ends in the middle
    // of the release.
    Frames(20 * 60 + 10);
    match.round = tumble::RoundState::GameOver;
    // The test runs about 1510 frames after mounting, nearly the 1515 after which the test above
    // sees the camera return, so a late return would show.
    Frames(5 * 60);
    EXPECT_EQ(match.cameraBacks, 0);
}

TEST_F(TowerTest, ABotsHoldEndsAtOnceWithARespawn) {
    PadBody* bot = Character("bot", false);
    MyFootCollision* s = Sensor(*bot);
    Stand(*s, 130);
    Frames(20 * 60 + 5);
    Frames(120);
    EXPECT_EQ(match.respawns, 1);
    EXPECT_EQ(tower->getHoldPlayer(), nullptr);
    EXPECT_FALSE(bot->isOnTower);
    EXPECT_TRUE(tower->canLogin);
}

// --- aiming ---------------------------------------------------------------------------------------

TEST_F(TowerTest, ABotGunnerAimsAtTheNearestStandingOpponentInRange) {
    // 30 m out and beyond the ring, so the gunner's own position cannot affect the choice.
    PadBody* gunner = Character("gunner", false, Vector3(30.0f, 0.0f, 0.0f));
    using S = IBody::RoleState;
    struct Case {
        const char* name;
        Vector3 at;
        S state;
        bool alive;
        bool taken;
    };
    // The fallen and the dead body stand nearer than the right one, at 3 m against 4 m, so
    // ignoring state or life would pick them. The one at 1 m is too close for the ring, the one at
    // 12 m too far, and the one at 8 m loses by distance.
    const Case cases[] = {
        {"near, standing", Vector3(0.0f, 0.0f, 4.0f), S::Idle, true, true},
        {"nearer, fallen", Vector3(0.0f, 0.0f, 3.0f), S::Fall, true, false},
        {"nearer, dead", Vector3(3.0f, 0.0f, 0.0f), S::Walk, false, false},
        {"inside the ring", Vector3(0.0f, 0.0f, 1.0f), S::Idle, true, false},
        {"farther, jumping", Vector3(0.0f, 0.0f, 8.0f), S::Jump, true, false},
        {"beyond the ring", Vector3(0.0f, 0.0f, 12.0f), S::Idle, true, false},
    };
    Object* want = nullptr;
    for (const Case& c : cases) {
        PadBody* b = Character(c.name, true, c.at);
        b->state = c.state;
        // Life is kept on the root's PlayerInfo, the role state on the body, so the choice has to
        // consult both objects.
        b->RoleObject()->GetComponent<PlayerInfo>()->isAlive = c.alive;
        if (c.taken) want = &b->object();
    }
    // Naming the gunner is enough for the search. Nobody mounts and no frame runs, so the marker
    // does not move and nothing is fired.
    tower->selfPlayer = gunner->RoleObject();
    EXPECT_EQ(aim->checkNearPlayer(), want);
}

TEST_F(TowerTest, ABotGunnerFiresOnArrivalAtItsTargetOrAtRandomPointsOneSecondApart) {
    PadBody* gunner = Character("gunner", false, Vector3(30.0f, 0.0f, 0.0f));
    MyFootCollision* s = Sensor(*gunner);
    Stand(*s, 130);
    ASSERT_NE(tower->getHoldPlayer(), nullptr);
    ASSERT_FALSE(tower->getIsMainPlayer());
    // 5 m from the tower and inside the ring. The marker starts above (0, 4) on the ground plane,
    // which leaves 3 m to travel along x.
    PadBody* target = Character("target", true, Vector3(3.0f, 0.0f, 4.0f));
    Frames(30);  // 0.5 s at 6 m/s covers the 3 m from the start point
    ASSERT_EQ(gShots.size(), 1u);
    EXPECT_TRUE(gShots[0].isNpc);
    EXPECT_EQ(gShots[0].gunner, gunner->RoleObject());
    // At 6 m/s the marker moves 0.1 m in a frame, so it may stop up to one step short; hence the
    // tolerance of 0.11.
    EXPECT_NEAR(tower->getEndPos().x, 3.0f, 0.11f);
    EXPECT_NEAR(tower->getEndPos().z, 4.0f, 0.11f);
    // The target stands at height 0, so the end point's height does not come from the target.
    EXPECT_FLOAT_EQ(tower->getEndPos().y, 1.6f);
    Frames(50);
    EXPECT_EQ(gShots.size(), 1u);  // re-arming
    // 50 and 20 frames make 1.17 s, which lets the re-arming second pass once.
    Frames(20);
    EXPECT_EQ(gShots.size(), 2u);

    // Nobody in range: random points of its area, one shot per arrival.
    target->state = IBody::RoleState::Unconscious;
    // The way from (3, 4) to (3, 6) takes a third of a second and re-arming one second, so these
    // 1.67 s hold one more shot but not two.
    Frames(100);
    EXPECT_EQ(gShots.size(), 3u);
    EXPECT_NEAR(tower->getEndPos().x, match.randomPoint.x, 0.11f);
    EXPECT_NEAR(tower->getEndPos().z, match.randomPoint.z, 0.11f);
}

TEST_F(TowerTest, ThePlayersDragKeepsTheMarkerOnTheRingOnTheAimAreasSide) {
    MountedPlayer();
    // The marker keeps its height through every drag; only x and z are checked.
    const float h = marker->transform().position().y;
    struct Case {
        const char* name;
        Vector3 from;
        Vector3 drag;  ///< panel units, one frame
        Vector3 to;
    };
    // The area lies on +z of the tower; the ring runs from 2.2 m to 9.6 m.
    const Case cases[] = {
        {"outward past the ring", Vector3(0.0f, h, 9.0f), Vector3(0.0f, 200.0f, 0.0f), Vector3(0.0f, h, 9.6f)},
        {"sideways", Vector3(0.0f, h, 5.0f), Vector3(100.0f, 0.0f, 0.0f), Vector3(1.0f, h, 5.0f)},
        {"through the centre to the far side", Vector3(0.0f, h, 2.5f), Vector3(0.0f, -500.0f, 0.0f),
         Vector3(0.0f, h, 2.5f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        marker->transform().SetPosition(c.from);
        // The drag is shared static state. If the frame did not clear it, it would go on moving
        // the marker in later frames.
        TowerControlPanel::InputDirection = c.drag;
        Frames(1, 1.0f / 60.0f);
        const Vector3 p = marker->transform().position();
        EXPECT_NEAR(p.x, c.to.x, 0.05f);
        EXPECT_NEAR(p.z, c.to.z, 0.05f);
        EXPECT_EQ(TowerControlPanel::InputDirection, Vector3(0.0f));  // consumed
    }
}

}  // namespace
