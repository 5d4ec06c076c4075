#include <gtest/gtest.h>

#include "TestWorld.h"
#include "characters/MatchLinks.h"
#include "characters/ReplayRecorderGate.h"
#include "core/DebugBuild.h"
#include "core/MyReplayRecorder.h"
#include "core/Names.h"
#include "core/ShowFPS.h"
#include "engine/Object.h"
#include "engine/platform/Input.h"
#include "match/BallDebugInput.h"
#include "scenes/DebugTools.h"

namespace {

using tumble::MyReplayRecorder;
using tumble::ReplayGate;
using tumble::ReplayKeys;
using State = MyReplayRecorder::ReplayState;

class ReplayRecorderTest : public testutil::TestWorld {
protected:
    MyReplayRecorder& Recorder() {
        if (!recorder_) recorder_ = engine::Object::Create("Replay")->AddComponent<MyReplayRecorder>();
        return *recorder_;
    }
    void Press(ReplayKeys keys, ReplayGate gate = ReplayGate::Playing) { Recorder().HandleKeys(keys, gate); }
    static ReplayKeys Multiply() {
        ReplayKeys k;
        k.multiplyDown = true;
        return k;
    }

private:
    MyReplayRecorder* recorder_ = nullptr;
};

// Without a recorder (every release scene) the bodies read "live"; keypad multiply then walks
// None -> Record -> Stop (bodies hold still) -> None.
TEST_F(ReplayRecorderTest, MultiplyRecordsStopsAndReturnsToLive) {
    EXPECT_FALSE(MyReplayRecorder::isPlaying());
    EXPECT_FALSE(MyReplayRecorder::isRecording());
    MyReplayRecorder::Abort();  // safe with no recorder

    Press(Multiply());
    EXPECT_EQ(Recorder().state, State::Record);
    EXPECT_TRUE(MyReplayRecorder::isRecording());
    EXPECT_FALSE(MyReplayRecorder::isPlaying());
    Press(Multiply());
    EXPECT_EQ(Recorder().state, State::Stop);
    EXPECT_TRUE(MyReplayRecorder::isPlaying());
    Press(Multiply());
    EXPECT_EQ(Recorder().state, State::None);
    EXPECT_FALSE(MyReplayRecorder::isPlaying());
}

// Outside a match nothing happens; a match that leaves its playing phase aborts any replay, and
// so does Abort (the player spawner's) from every state.
TEST_F(ReplayRecorderTest, LeavingPlayOrAbortEndsInNone) {
    Press(Multiply());
    Press(Multiply(), ReplayGate::NoMatch);
    EXPECT_EQ(Recorder().state, State::Record);
    Recorder().lastFrame = 7;
    Recorder().currentFrame = 2;
    Press(ReplayKeys{}, ReplayGate::NotPlaying);
    EXPECT_EQ(Recorder().state, State::None);
    EXPECT_EQ(Recorder().currentFrame, 7) << "a recording ends on its last frame";
    for (State s : {State::Record, State::Stop, State::PlayForward, State::PlayBackward}) {
        Recorder().state = s;
        MyReplayRecorder::Abort();
        EXPECT_EQ(Recorder().state, State::None) << static_cast<int>(s);
    }
}

// While stopped or playing: arrows step 1 (10 with shift), < and > step 1, the frame stays within
// 0..lastFrame; space stops, or from Stop plays forward (backward with shift).
TEST_F(ReplayRecorderTest, StepsClampAndSpaceToggles) {
    struct Case {
        const char* what;
        ReplayKeys keys;
        State from;
        int frame;
        int wantFrame;
        State want;
    };
    auto keys = [](auto set) {
        ReplayKeys k;
        set(k);
        return k;
    };
    const Case cases[] = {
        {"right", keys([](ReplayKeys& k) { k.rightHeld = true; }), State::Stop, 5, 6, State::Stop},
        {"shift left", keys([](ReplayKeys& k) { k.leftHeld = k.shift = true; }), State::Stop, 15, 5, State::Stop},
        {"shift right clamps", keys([](ReplayKeys& k) { k.rightHeld = k.shift = true; }), State::PlayForward, 15, 20,
         State::PlayForward},
        {"less clamps at 0", keys([](ReplayKeys& k) { k.lessDown = true; }), State::Stop, 0, 0, State::Stop},
        {"greater", keys([](ReplayKeys& k) { k.greaterDown = true; }), State::Stop, 3, 4, State::Stop},
        {"space plays", keys([](ReplayKeys& k) { k.spaceDown = true; }), State::Stop, 3, 3, State::PlayForward},
        {"shift space rewinds", keys([](ReplayKeys& k) { k.spaceDown = k.shift = true; }), State::Stop, 3, 3,
         State::PlayBackward},
        {"space stops", keys([](ReplayKeys& k) { k.spaceDown = true; }), State::PlayBackward, 3, 3, State::Stop},
        {"live ignores keys", keys([](ReplayKeys& k) { k.rightHeld = k.spaceDown = true; }), State::None, 3, 3,
         State::None},
        {"recording ignores keys", keys([](ReplayKeys& k) { k.rightHeld = k.spaceDown = true; }), State::Record, 3, 3,
         State::Record},
    };
    for (const Case& c : cases) {
        Recorder().state = c.from;
        Recorder().lastFrame = 20;
        Recorder().currentFrame = c.frame;
        Press(c.keys);
        EXPECT_EQ(Recorder().currentFrame, c.wantFrame) << c.what;
        EXPECT_EQ(Recorder().state, c.want) << c.what;
    }
    // A recording stopped by multiply goes on to the stepping keys in the same frame.
    Recorder().state = State::Record;
    Recorder().lastFrame = 0;
    ReplayKeys stopAndPlay = Multiply();
    stopAndPlay.spaceDown = true;
    Press(stopAndPlay);
    EXPECT_EQ(Recorder().state, State::PlayForward);
}

// A release build leaves every debug tool out of its scenes, and a recorder that is there anyway
// ignores the keyboard; a debug build has both.
TEST_F(ReplayRecorderTest, OnlyDebugBuildsCarryAndHearTheTools) {
#ifdef NDEBUG
    static_assert(!tumble::kDebugTools);
#else
    static_assert(tumble::kDebugTools);
#endif
    tumble::AddDebugTools(tumble::MatchLinks::NoMatch(), true);
    EXPECT_EQ(engine::Object::Find(tumble::names::kDebugToolsObject) != nullptr, tumble::kDebugTools);
    EXPECT_EQ(MyReplayRecorder::instance.Get() != nullptr, tumble::kDebugTools);
    if (tumble::kDebugTools) EXPECT_TRUE(MyReplayRecorder::instance->matchGate);
    const engine::Object* canvas = engine::Object::Find(tumble::names::kDebugCanvas);
    EXPECT_EQ(canvas && canvas->GetComponent<tumble::BallDebugInput>(), tumble::kDebugTools);

    MyReplayRecorder& recorder = Recorder();
    recorder.matchGate = [] { return ReplayGate::Playing; };
    engine::Input::NewFrame();
    engine::Input::InjectKey(engine::KeyCode::KeypadMultiply, true);
    recorder.Update();
    EXPECT_EQ(recorder.state == State::Record, tumble::kDebugTools);
}

// Thirty frames in just over half a second read just under 60, with two decimals.
class ShowFpsTest : public testutil::TestWorld {};

TEST_F(ShowFpsTest, MeasuresOverHalfASecond) {
    tumble::ShowFPS* fps = engine::Object::Create("Fps")->AddComponent<tumble::ShowFPS>();
    fps->Begin(10.0f);
    for (int i = 1; i < 30; ++i) fps->Tick(10.0f + 0.5f * static_cast<float>(i) / 30.0f);
    EXPECT_EQ(fps->i_Frames, 29) << "not yet half a second";
    fps->Tick(10.51f);
    EXPECT_EQ(fps->Label(), "FPS:58.82");
    EXPECT_EQ(fps->i_Frames, 0);
    EXPECT_FLOAT_EQ(fps->f_LastInterval, 10.51f);
}

}  // namespace
