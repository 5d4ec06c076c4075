/*
 * Types text into the debug ball input and checks what the one player in a running match ends up
 * holding. SetUp builds on the shared stage: the match must be started before the character is
 * added, and the character's root gets a role component pointing at its body before the input
 * object is made. Each test then calls the input's end-of-edit handler directly and reads the
 * outcome from the log and from the body.
 */
#include <gtest/gtest.h>

#include "BallStage.h"
#include "characters/Role.h"
#include "engine/Log.h"
#include "match/BallDebugInput.h"
#include "match/BallInfo.h"

namespace {

using engine::Vector3;

class BallDebugInputTest : public testutil::BallStage {
protected:
    void SetUp() override {
        BallStage::SetUp();
        StartMatch(1);
        player = AddCharacter(false, Vector3(0.0f, 0.2f, 0.0f), 1);
        player.root->AddComponent<tumble::Role>()->human = player.body;
        player.body->maxBulletCount = 3;
        input = engine::Object::Create("Debug")->AddComponent<tumble::BallDebugInput>();
    }
    testutil::Character player;
    tumble::BallDebugInput* input = nullptr;
};

// Text that is no number and an id outside the catalogue log and hand out nothing.
TEST_F(BallDebugInputTest, BadTextOrUnknownIdLogsAndGivesNothing) {
    engine::LogCapture log;
    input->BallInput_End("abc");
    EXPECT_TRUE(log.Contains("BallInput_End= parse errorabc"));
    input->BallInput_End("9999");
    EXPECT_TRUE(log.Contains("BallInput_End=9999"));
    EXPECT_TRUE(log.Contains("itemId is Not in the matching table 9999"));
    EXPECT_EQ(player.body->bulletCount(), 0);
}

// A catalogue ball id adds a ball under a fresh match id and swaps the held ball for that kind.
TEST_F(BallDebugInputTest, ACatalogueIdAddsABallAndSwapsTheHeldOne) {
    engine::Object* held = factory->CreateThrowBall(*player.body, -1);
    ASSERT_TRUE(held);
    player.body->canCatch = held;
    engine::Handle<engine::Object> old(held);
    // CreateObjectID uses up an id itself, so the ball made next gets the one after it: if this
    // call returns 7, the ball must carry 8. Nothing else may draw an id before the input runs.
    const int nextId = game->CreateObjectID() + 1;
    input->BallInput_End("3");
    EXPECT_EQ(player.body->bulletCount(), 1);
    EXPECT_EQ(player.body->CatchMap, std::vector<int32_t>{nextId}) << "under the match's next id";
    ASSERT_TRUE(player.body->canCatch);
    EXPECT_NE(player.body->canCatch.Get(), held);
    const tumble::BallInfo* info = player.body->canCatch->GetComponent<tumble::BallInfo>();
    ASSERT_TRUE(info && info->allBallInfo);
    EXPECT_EQ(info->allBallInfo->id, 3) << "the held ball is of the typed kind";
    // The replaced ball goes only as the stage steps on, so its handle is asked after one step.
    Steps(1);
    EXPECT_FALSE(old.Get()) << "the old held ball is gone";
}

}  // namespace
