#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "arena/BoomScripts.h"
#include "arena/GuardController.h"
#include "arena/StagePropController.h"
#include "characters/CharacterTestUtil.h"
#include "core/DebugBuild.h"
#include "core/Extensions.h"
#include "core/Names.h"
#include "core/PrefabTemplates.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/platform/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "match/CubeCollider.h"
#include "match/StagePropRule.h"

namespace {

namespace names = tumble::names;
using engine::Object;
using engine::Vector3;

// A character's body root as the bomb and the guard see it: a floating sphere with its body,
// its bomb side and the match's contact rules.
tumble::IBody* MakeBody(bool player, const Vector3& at, bool gravity = false) {
    Object* o = Object::Create(player ? "player" : "bot");
    o->transform().SetPosition(at);
    auto* rb = o->AddComponent<engine::Rigidbody>();
    rb->SetMass(8.0f);
    rb->SetUseGravity(gravity);
    o->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
    auto* body = o->AddComponent<testutil::TestBody>(player);
    o->AddComponent<tumble::BoomScripts>()->isPlayer = player ? 4 : 0;
    o->AddComponent<tumble::CubeCollider>();
    return body;
}

// The bomb as the player takes it up: shown, its collider on, in use.
class StagePropTest : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        bombObject = Object::Create(names::kStageProperty);
        bombObject->SetTag(names::kTagStageProp);
        bombObject->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.6f));
        bomb = bombObject->AddComponent<tumble::StagePropController>();
        bomb->useStageProp = true;
        bomb->isUsePropBool = true;
    }
    Vector3 Velocity(tumble::IBody* b) const { return b->GetComponent<engine::Rigidbody>()->velocity(); }

    Object* bombObject = nullptr;
    tumble::StagePropController* bomb = nullptr;
};

// The bomb sticks to the first body, follows it, blows it away two seconds later and can be used
// again a second after that. A second body touching it in the same step takes nothing.
TEST_F(StagePropTest, ABombHandedToABotExplodesOnItTwoSecondsLater) {
    tumble::IBody* bot = MakeBody(false, Vector3(3.0f, 1.0f, 0.0f));
    tumble::IBody* player = MakeBody(true, Vector3(-3.0f, 1.0f, 0.0f));
    Frames(1, 0.02f);
    tumble::StagePropTouched(*bot, *bombObject);
    tumble::StagePropTouched(*player, *bombObject);
    EXPECT_TRUE(bomb->isStageAiBool);
    EXPECT_FALSE(bomb->useStageProp);
    EXPECT_FALSE(bomb->isUsePropBool);
    EXPECT_FALSE(bombObject->GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(bomb->tbody.Get(), bot);
    EXPECT_EQ(bomb->dbody.Get(), nullptr);
    EXPECT_EQ(bomb->StuckBody(), bot);

    // A count-down asked for while one runs changes nothing.
    Frames(60, 0.02f);  // 1.2 s
    player->GetComponent<tumble::BoomScripts>()->BoomStageController();
    bot->GetComponent<tumble::BoomScripts>()->BoomStageController();
    EXPECT_FLOAT_EQ(bot->GetComponent<tumble::BoomScripts>()->ScrolTextTime, 2.0f);

    bot->transform().SetPosition(Vector3(4.0f, 1.0f, 1.0f));
    Frames(30, 0.02f);  // 1.8 s after the hand-over
    EXPECT_TRUE(bombObject->activeSelf());
    EXPECT_EQ(bombObject->transform().position(), Vector3(4.0f, 1.0f, -1.0f));
    EXPECT_EQ(Velocity(bot), Vector3(0.0f));

    Frames(15, 0.02f);  // 2.1 s
    EXPECT_FALSE(bombObject->activeSelf());
    EXPECT_FALSE(bomb->isStageAiBool);
    EXPECT_GT(engine::Math3::Magnitude(Velocity(bot)), 1.0f);
    EXPECT_EQ(Velocity(player), Vector3(0.0f));
    EXPECT_FALSE(bomb->isUsePropBool);

    Frames(40, 0.02f);  // 2.9 s
    EXPECT_FALSE(bomb->isUsePropBool);
    Frames(10, 0.02f);  // 3.1 s
    EXPECT_TRUE(bomb->isUsePropBool);
}

// A bot that leaves the match with the bomb stuck on gives it back: usable, no longer following.
TEST_F(StagePropTest, ABodyLeavingMidCountDownGivesTheBombBack) {
    tumble::IBody* bot = MakeBody(false, Vector3(3.0f, 1.0f, 0.0f));
    Frames(1, 0.02f);
    tumble::StagePropTouched(*bot, *bombObject);
    Frames(30, 0.02f);
    bot->object().SetActive(false);
    EXPECT_TRUE(bomb->isUsePropBool);
    EXPECT_FALSE(bomb->isStageAiBool);
    Frames(100, 0.02f);
    EXPECT_TRUE(bombObject->activeSelf()) << "no blast from a body that has gone";
}

// The contact rules hand the bomb over on a real touch: a bot dropping onto it takes it.
TEST_F(StagePropTest, ABotTouchingTheBombTakesIt) {
    bombObject->transform().SetPosition(Vector3(0.0f, 1.0f, 0.0f));
    tumble::IBody* bot = MakeBody(false, Vector3(0.0f, 1.8f, 0.0f), true);
    for (int i = 0; i < 30 && !bomb->StuckBody(); ++i) Frames(1, 0.02f);
    EXPECT_EQ(bomb->tbody.Get(), bot);
    EXPECT_TRUE(bomb->isStageAiBool);
    EXPECT_FALSE(bomb->isUsePropBool) << "the bot's count-down runs";
    EXPECT_FALSE(bombObject->GetComponent<engine::BoxCollider>()->enabled());
}

// The blast comes from the bomb hanging 2 m behind the body: away from it along z and upwards,
// never sideways toward the world's origin.
TEST_F(StagePropTest, TheBlastPushesTheBodyAwayFromTheBomb) {
    tumble::IBody* player = MakeBody(true, Vector3(10.0f, 1.0f, 0.0f));
    Frames(1, 0.02f);
    tumble::StagePropTouched(*player, *bombObject);
    EXPECT_EQ(bomb->dbody.Get(), player);
    Frames(103, 0.02f);
    const Vector3 v = Velocity(player);
    ASSERT_GT(engine::Math3::Magnitude(v), 1.0f);
    EXPECT_GT(v.y, 0.0f);
    EXPECT_GT(v.z, 0.0f);
    EXPECT_LT(std::abs(v.x), 1e-3f * engine::Math3::Magnitude(v));
    EXPECT_EQ(player->GetComponent<tumble::BoomScripts>()->explosionPos, Vector3(10.0f, 1.0f, -2.0f));
}

// The N key's test blast under every body is a development aid: only a debug build hears it.
TEST_F(StagePropTest, TheTestBlastKeyIsHeardInDebugBuildsOnly) {
    tumble::IBody* player = MakeBody(true, Vector3(0.0f, 1.0f, 0.0f));
    Frames(1, 0.02f);
    engine::Input::NewFrame();
    engine::Input::InjectKey(engine::KeyCode::N, true);
    player->GetComponent<tumble::BoomScripts>()->Update();
    engine::Input::InjectKey(engine::KeyCode::N, false);
    Frames(1, 0.02f);
    EXPECT_EQ(engine::Math3::Magnitude(Velocity(player)) > 1.0f, tumble::kDebugTools);
}

TEST_F(StagePropTest, TheBlastForceFallsOffIsCappedAndRefusesABrokenCentre) {
    using tumble::BoomScripts;
    struct Case {
        Vector3 at, centre;
        float power, radius;
        float expected;  ///< length
    };
    for (const Case& c : {Case{{0, 0, 0}, {0, 0, -40}, 100.0f, 80.0f, 50.0f}, Case{{0, 0, 0}, {0, 0, -81}, 100.0f, 80.0f, 0.0f},
                          Case{{0, 0, 0}, {0, 0, -500}, 100.0f, 0.0f, 100.0f},
                          Case{{0, 0, 0}, {0, 0, -2}, 5000000.0f, 80.0f, BoomScripts::kMaxBlast}}) {
        EXPECT_NEAR(engine::Math3::Magnitude(BoomScripts::BlastForce(c.at, c.centre, c.power, c.radius, 0.0f)),
                    c.expected, 1e-2f);
    }
    const Vector3 up = BoomScripts::BlastForce({0, 0, 0}, {0, 0, -2}, 100.0f, 0.0f, 20.0f);
    EXPECT_GT(up.y, 9.0f * up.z);

    // A bomb lost to a broken position: the force guard drops the push and the body stays put.
    tumble::IBody* bot = MakeBody(false, Vector3(0.0f, 1.0f, 0.0f));
    Frames(1, 0.02f);
    tumble::StagePropTouched(*bot, *bombObject);
    Frames(50, 0.02f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    bombObject->transform().SetPosition(Vector3(nan, 0.0f, 0.0f));
    bomb->isStageAiBool = false;  // the bomb stops following: it keeps the broken position
    const int64_t refused = tumble::Extensions::RefusedCount();
    Frames(55, 0.02f);
    EXPECT_FALSE(bombObject->activeSelf());
    EXPECT_EQ(tumble::Extensions::RefusedCount(), refused + 1);
    EXPECT_EQ(Velocity(bot), Vector3(0.0f));
}

// The guard follows a body dropping in 2 m below it, holds at height 2 once the floor is near, and
// takes the fall speed of the body that meets it, stepping aside for it.
TEST_F(StagePropTest, TheGuardHoldsAboveTheFloorAndCatchesItsBody) {
    testutil::MakeBox({0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f}, "Ground", 0.0f, names::kLayerIgnoreLadder);
    tumble::RegisterGuardTemplate();
    Object* guardObject = engine::Assets::Instantiate(names::kGuardTemplate);
    ASSERT_NE(guardObject, nullptr);
    auto* guard = guardObject->GetComponent<tumble::GuardController>();
    tumble::IBody* body = MakeBody(true, Vector3(1.0f, 12.0f, 1.0f), true);
    guard->body = body;
    guard->Arm();
    Frames(1, 0.02f);
    EXPECT_TRUE(guard->isAlive);
    EXPECT_NEAR(guardObject->transform().position().y, body->transform().position().y - 2.0f, 0.05f);

    float fastestAfterHold = 0.0f;
    bool held = false;
    for (int i = 0; i < 150; ++i) {
        Frames(1, 0.02f);
        if (!guard->isAlive && !held) {
            held = true;
            EXPECT_EQ(guardObject->transform().position(), Vector3(1.0f, 2.0f, 1.0f));
        }
        if (held && !guardObject->GetComponent<engine::BoxCollider>()->enabled())
            fastestAfterHold = std::max(fastestAfterHold, -Velocity(body).y);
    }
    EXPECT_TRUE(held);
    EXPECT_FALSE(guardObject->GetComponent<engine::BoxCollider>()->enabled()) << "the body met the guard";
    EXPECT_EQ(guardObject->transform().position(), Vector3(1.0f, 2.0f, 1.0f));
    // A free fall from 12 m lands at over 14 m/s; from the guard's height at under 8.
    EXPECT_LT(fastestAfterHold, 8.0f);
    EXPECT_LT(body->transform().position().y, 1.0f);

    // Armed again right above the floor, it settles at once.
    body->GetComponent<engine::Rigidbody>()->SetPosition(Vector3(-2.0f, 2.5f, 0.0f));
    guard->Arm();
    Frames(1, 0.02f);
    EXPECT_FALSE(guard->isAlive);
    EXPECT_EQ(guardObject->transform().position(), Vector3(-2.0f, 2.0f, 0.0f));
}

}  // namespace
