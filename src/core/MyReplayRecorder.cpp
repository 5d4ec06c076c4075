/*
 * Key presses drive one state machine: None to Record, Record to Stop, then stopped or playing
 * until the multiply key returns it to None. Update passes the keys and the match phase to
 * HandleKeys, which changes state and currentFrame. The static calls reach the recorder through
 * the shared instance handle; when it is empty, the queries answer false and Stop and Abort do
 * nothing.
 */
#include "core/MyReplayRecorder.h"

#include <algorithm>

#include "core/ClassStatics.h"
#include "core/DebugBuild.h"
#include "engine/Time.h"
#include "engine/platform/Input.h"

namespace tumble {

engine::Handle<MyReplayRecorder> MyReplayRecorder::instance;
static const ClassStatics::Registrar kStaticsMyReplayRecorder{"MyReplayRecorder", &MyReplayRecorder::ResetStatics};

void MyReplayRecorder::ResetStatics() { instance.Reset(); }

ReplayKeys ReplayKeys::Read() {
    using engine::Input;
    using engine::KeyCode;
    ReplayKeys keys;
    // Toggles use the went-down test, since a held key would flip the state every frame; the
    // arrows use the held test and so step on every frame.
    keys.multiplyDown = Input::GetKeyDown(KeyCode::KeypadMultiply);
    keys.shift = Input::GetKey(KeyCode::LeftShift);
    keys.leftHeld = Input::GetKey(KeyCode::LeftArrow);
    keys.rightHeld = Input::GetKey(KeyCode::RightArrow);
    keys.lessDown = Input::GetKeyDown(KeyCode::Less);
    keys.greaterDown = Input::GetKeyDown(KeyCode::Greater);
    keys.spaceDown = Input::GetKeyDown(KeyCode::Space);
    return keys;
}

bool MyReplayRecorder::isRecording() {
    const MyReplayRecorder* r = instance.Get();
    return r && r->state == ReplayState::Record;
}

bool MyReplayRecorder::isPlaying() {
    const MyReplayRecorder* r = instance.Get();
    if (!r) return false;
    return r->state == ReplayState::Stop || r->state == ReplayState::PlayForward ||
           r->state == ReplayState::PlayBackward;
}

void MyReplayRecorder::Stop() {
    MyReplayRecorder* r = instance.Get();
    if (r && r->state == ReplayState::Record) r->StopRecording();
}

void MyReplayRecorder::Abort() {
    Stop();
    if (MyReplayRecorder* r = instance.Get()) r->state = ReplayState::None;
}

void MyReplayRecorder::BeginRecording() {
    state = ReplayState::Record;
    currentFrame = 0;
    recordingStartTime = engine::Time::time();
    lastFrame = 0;
}

void MyReplayRecorder::StopRecording() {
    state = ReplayState::Stop;
    currentFrame = lastFrame;
}

void MyReplayRecorder::Update() {
    // A release build never reads the replay keys: space and the arrows belong to the game.
    if constexpr (!kDebugTools) return;
    // Calling an empty std::function throws, hence the test.
    HandleKeys(ReplayKeys::Read(), matchGate ? matchGate() : ReplayGate::NoMatch);
}

void MyReplayRecorder::HandleKeys(const ReplayKeys& keys, ReplayGate gate) {
    if (gate == ReplayGate::NoMatch) return;
    if (gate == ReplayGate::NotPlaying) {
        Abort();
        return;
    }
    if (keys.multiplyDown) {
        if (state == ReplayState::Record) {
            // There is no return here, so step and space keys of the same frame already act on the
            // stopped recording.
            StopRecording();
        } else if (state == ReplayState::None) {
            BeginRecording();
            return;
        } else {
            state = ReplayState::None;
            return;
        }
    }
    if (state == ReplayState::None || state == ReplayState::Record) return;
    const int step = keys.shift ? 10 : 1;
    if (keys.leftHeld) currentFrame -= step;
    if (keys.rightHeld) currentFrame += step;
    if (keys.lessDown) currentFrame -= 1;
    if (keys.greaterDown) currentFrame += 1;
    // While playing, space only stops, whatever shift says; from Stop, shift picks the direction.
    if (keys.spaceDown) {
        if (state != ReplayState::Stop) state = ReplayState::Stop;
        else state = keys.shift ? ReplayState::PlayBackward : ReplayState::PlayForward;
    }
    // Clamping after all steps lets opposite keys cancel first. With lastFrame at 0, as
    // BeginRecording leaves it, the result is frame 0.
    currentFrame = std::clamp(currentFrame, 0, lastFrame);
}

}  // namespace tumble
