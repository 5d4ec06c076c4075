/*
 * Steps simulated frames past a delay and counts callbacks, to show which clock each wait follows
 * and what cancels it. The lambdas raise local counters by reference, so checks placed between
 * runs of frames bracket the moment a call happens. The time scale is static state, put back to 1
 * before the base fixture tears down.
 */
#include "CoreTestData.h"
#include "core/DelayDo.h"
#include "engine/Component.h"
#include "engine/Time.h"

using namespace tumble;

namespace {

class Host : public engine::Component {};

class CoreDelayDo : public coretest::DataWorld {
protected:
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        DataWorld::TearDown();
    }
};

TEST_F(CoreDelayDo, GameTimeWaitFreezesWithTheTimeScaleRealTimeWaitDoesNot) {
    Host* host = Spawn<Host>("Host");
    int gameCalls = 0;
    int realCalls = 0;
    engine::Time::SetTimeScale(0.0f);
    DelayDo::DelayToDo(host, 2.0f, [&] { ++gameCalls; }, false);
    DelayDo::DelayToDo(host, 2.0f, [&] { ++realCalls; }, true);
    // 110 frames are about 1.83 s, just short of the 2 s delay; 70 more make 3 s, just past it.
    Frames(110, 1.0f / 60.0f);
    EXPECT_EQ(realCalls, 0);
    Frames(70, 1.0f / 60.0f);
    EXPECT_EQ(realCalls, 1);
    Frames(600, 1.0f / 60.0f);
    EXPECT_EQ(gameCalls, 0);
    EXPECT_EQ(realCalls, 1);

    engine::Time::SetTimeScale(1.0f);
    // The 10 s spent frozen must not count towards the game-time wait: it still needs its full 2 s
    // from here, so 1.83 s is too little.
    Frames(110, 1.0f / 60.0f);
    EXPECT_EQ(gameCalls, 0);
    Frames(70, 1.0f / 60.0f);
    EXPECT_EQ(gameCalls, 1);
}

TEST_F(CoreDelayDo, ZeroRealDelayCallsAtOnceAndCallsEndWithTheirObject) {
    Host* host = Spawn<Host>("Host");
    int now = 0;
    host->StartCoroutine(DelayDo::DelayIgnoreTimeToDo(0.0f, [&] { ++now; }));
    EXPECT_EQ(now, 1);

    int dropped = 0;
    host->StartCoroutine(DelayDo::DelayToInvokeDo(0.5f, [&] { ++dropped; }));
    engine::RoutineHandle stopped = DelayDo::DelayToDo(host, 0.5f, [&] { ++dropped; }, true);
    host->StopCoroutine(stopped);
    Frames(5);
    LeaveScene();
    Frames(120);
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(DelayDo::DelayToDo(nullptr, 1.0f, [] {}, false), engine::RoutineHandle{});
}

TEST_F(CoreDelayDo, NullOrEmptyText) {
    EXPECT_TRUE(DelayDo::IsNullOrEntry(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(DelayDo::IsNullOrEntry(""));
    EXPECT_TRUE(DelayDo::IsNullOrEntry(std::string()));
    EXPECT_FALSE(DelayDo::IsNullOrEntry(" "));
    EXPECT_FALSE(DelayDo::IsNullOrEntry(std::string("a")));
}

}  // namespace
